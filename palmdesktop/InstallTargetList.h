// The targets of several kinds in one list, in the order the kinds were added: Palm Desktop's
// users first, then J-Pilot. An index of the list is an index of the kind it falls in, moved
// by the targets before it.
#pragma once

#include <vector>

#include "palmdesktop/InstallTargets.h"

namespace palmdesktop {

class InstallTargetList : public InstallTargets {
public:
    // Adds the targets of one kind behind those added before; `kind` must outlive the list.
    void Add(InstallTargets& kind) { kinds_.push_back(&kind); }

    int Count() const override;
    std::string Name(int index) const override;
    std::string Where(int index) const override;
    // The first kind's default among the kinds that have targets; 0 when there are none.
    int DefaultIndex() const override;
    // An index outside the list queues nothing: queued = false, with no folder.
    QueueResult Queue(int index, const std::string& fileName,
                      std::span<const std::uint8_t> database) override;
    // An index outside the list queues none of them.
    std::vector<BatchQueueResult> QueueAll(int index,
                                           std::span<const NamedDatabase> databases) override;
    // An index outside the list has no queue: nothing waits, and nothing can be removed.
    QueueContents Waiting(int index) override;
    void Remove(int index, const std::string& file) override;

private:
    struct Place {
        InstallTargets* kind = nullptr;
        int index = 0;
    };
    // The kind the index falls in and the index within it; no kind when it falls outside.
    Place Find(int index) const;

    std::vector<InstallTargets*> kinds_;
};

}  // namespace palmdesktop
