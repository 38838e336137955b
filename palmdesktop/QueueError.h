// The failures of a queue (Palm Desktop's install folders, J-Pilot's install list) that the
// run time has no words for: a file that does not wait, a name or path a queue cannot take,
// a list too large. One of the run time's errors, so that whoever shows those shows these too;
// the texts are the program's own, in English, built in QueueError.cpp and nowhere else.
#pragma once

#include <cstdint>
#include <string>

#include "platform/RunError.h"

namespace palmdesktop {

class QueueError : public platform::RunError {
public:
    using platform::RunError::RunError;

    // No target has the index given: "a.pdb: no such install target".
    static QueueError NoSuchTarget(const std::string& file);

    // A removal from a Palm Desktop user's install folder; `where` names the user and the
    // folder ("Ben in C:\Palm\BenS\Install").
    // The file is not in the folder: "a.pdb does not wait for Ben in ...".
    static QueueError NotWaiting(const std::string& file, const std::string& where);
    // The system would not remove it, for `why` (a run-time error's text).
    static QueueError NotRemoved(const std::string& file, const std::string& where,
                                 const std::string& why);
    // It is gone, but the flag that makes HotSync look at the folder stays raised.
    static QueueError FlagKept(const std::string& file, const std::string& where);

    // J-Pilot's queue.
    // A name that is no file name of its own ("", ".", "..", one with a "/").
    static QueueError NoFileName(const std::string& fileName);
    // A path J-Pilot would not read back as one line of its install list.
    static QueueError PathWithLineBreak(const std::string& path);
    static QueueError PathTooLong(const std::string& path, std::size_t longest);
    // Every numbered name of the file is taken in the queue folder.
    static QueueError NoFreeName(const std::string& fileName, const std::string& folder);
    // An install list over `largestMiB`; `refusal` says what was left undone ("nothing was
    // queued.").
    static QueueError ListTooLarge(const std::string& listPath, std::uint64_t largestMiB,
                                   const std::string& refusal);
    // A removal by name that matches two listed paths.
    static QueueError SeveralListed(const std::string& file, const std::string& first,
                                    const std::string& second);
    // A removal that matches no listed path.
    static QueueError NotListed(const std::string& file, const std::string& listPath);
};

}  // namespace palmdesktop
