// The Palm Desktop users as install targets: one target per user of a TUserData, in table
// order, queued through TUserData::InstallFile.
#pragma once

#include "palmdesktop/AutoInst.h"
#include "palmdesktop/InstallTargets.h"

namespace palmdesktop {

class PalmDesktopUsers : public InstallTargets {
public:
    // The directory must outlive this object.
    explicit PalmDesktopUsers(TUserData& users) : users_(users) {}

    int Count() const override;
    std::string Name(int index) const override;
    // The user's install folder.
    std::string Where(int index) const override;
    int DefaultIndex() const override;
    // InstallFile's result; the folder is the user's install folder and the file name the
    // one it is queued under (TUserData::InstallName). A database not queued raises QueueError
    // saying why (NotQueuedText).
    QueueResult Queue(int index, const std::string& fileName,
                      std::span<const std::uint8_t> database) override;
    // TUserData::InstallFiles: the files first, then the user's flag once. A database not
    // queued has for its failure a QueueError saying why, as Queue raises it.
    std::vector<BatchQueueResult> QueueAll(int index,
                                           std::span<const NamedDatabase> databases) override;
    // The files of the user's install folder and the user's install flag.
    QueueContents Waiting(int index) override;
    // Removes the file from the user's install folder, and lowers the user's flag when
    // nothing else waits there (TUserData::RemoveWaitingFile).
    void Remove(int index, const std::string& file) override;

private:
    TUserData& users_;
};

}  // namespace palmdesktop
