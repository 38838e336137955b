/*
 * Finds which kind of target an index of the joint list belongs to, and hands the call to that
 * kind with its own index. The per-target methods start from Find, and a Place without a kind
 * marks an index outside the list. Counts are asked afresh on each call, so an index stays good
 * only while they do not change.
 */
#include "palmdesktop/InstallTargetList.h"

namespace palmdesktop {

InstallTargetList::Place InstallTargetList::Find(int index) const {
    // A negative index would pass the `index < count` test at the first kind and be handed on.
    if (index < 0)
        return {};
    for (InstallTargets* kind : kinds_) {
        int count = kind->Count();
        if (index < count)
            return {kind, index};
        // With counts 2 and 1, index 2 becomes 0 and lands in the second kind; index 3 becomes 1,
        // then 0, and falls out.
        index -= count;
    }
    return {};
}

int InstallTargetList::Count() const {
    int count = 0;
    for (const InstallTargets* kind : kinds_)
        count += kind->Count();
    return count;
}

std::string InstallTargetList::Name(int index) const {
    Place place = Find(index);
    return place.kind ? place.kind->Name(place.index) : std::string();
}

std::string InstallTargetList::Where(int index) const {
    Place place = Find(index);
    return place.kind ? place.kind->Where(place.index) : std::string();
}

int InstallTargetList::DefaultIndex() const {
    // The kinds before the first with targets have none, so its own index is the list's.
    for (const InstallTargets* kind : kinds_) {
        if (kind->Count() > 0)
            return kind->DefaultIndex();
    }
    return 0;
}

QueueResult InstallTargetList::Queue(int index, const std::string& fileName,
                                     std::span<const std::uint8_t> database) {
    Place place = Find(index);
    return place.kind ? place.kind->Queue(place.index, fileName, database) : QueueResult{};
}

std::vector<BatchQueueResult> InstallTargetList::QueueAll(
    int index, std::span<const NamedDatabase> databases) {
    Place place = Find(index);
    if (!place.kind)
        return std::vector<BatchQueueResult>(databases.size());
    // The batch goes over whole, so that a kind's own QueueAll can act once for all of it.
    return place.kind->QueueAll(place.index, databases);
}

QueueContents InstallTargetList::Waiting(int index) {
    Place place = Find(index);
    return place.kind ? place.kind->Waiting(place.index) : QueueContents{};
}

void InstallTargetList::Remove(int index, const std::string& file) {
    Place place = Find(index);
    if (!place.kind)
        throw QueueError::NoSuchTarget(file);
    place.kind->Remove(place.index, file);
}

}  // namespace palmdesktop
