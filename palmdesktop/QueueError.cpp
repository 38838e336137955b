/*
 * Builds the texts of queue failures, each function returning the finished error for its caller to
 * throw. The texts come in two shapes: clauses that open with the file's name and have no full
 * stop, and sentences that open with a capital. Arguments go into the text as they are, without a
 * check.
 */
#include "palmdesktop/QueueError.h"

namespace palmdesktop {

QueueError QueueError::NoSuchTarget(const std::string& file) {
    return QueueError(file + ": no such install target");
}

QueueError QueueError::NotWaiting(const std::string& file, const std::string& where) {
    return QueueError(file + " does not wait for " + where);
}

QueueError QueueError::NotRemoved(const std::string& file, const std::string& where,
                                  const std::string& why) {
    return QueueError(file + " could not be removed from " + where + ": " + why);
}

// Unlike NotRemoved, this error means that the file is gone and only the flag is left over.
QueueError QueueError::FlagKept(const std::string& file, const std::string& where) {
    return QueueError(file + " was removed, but the install flag of " + where +
                      " could not be set back to 0");
}

QueueError QueueError::NoFileName(const std::string& fileName) {
    return QueueError("The name " + fileName + " is no file name of its own.");
}

QueueError QueueError::PathWithLineBreak(const std::string& path) {
    return QueueError("The path " + path +
                      " holds a line break, which J-Pilot's install list cannot take.");
}

// The limit is given in bytes, not characters: "é" takes two in UTF-8. With 100 for longest the
// text ends in "takes (100 bytes)."
QueueError QueueError::PathTooLong(const std::string& path, std::size_t longest) {
    return QueueError("The path " + path + " is longer than J-Pilot's install list takes (" +
                      std::to_string(longest) + " bytes).");
}

QueueError QueueError::NoFreeName(const std::string& fileName, const std::string& folder) {
    return QueueError("No free name for " + fileName + " is left in " + folder + ".");
}

// The refusal ends the sentence, so it has to bring its own full stop: 16 and "nothing was
// queued." give "(over 16 MiB); nothing was queued."
QueueError QueueError::ListTooLarge(const std::string& listPath, std::uint64_t largestMiB,
                                    const std::string& refusal) {
    return QueueError("The install list " + listPath + " is larger than any J-Pilot writes (over " +
                      std::to_string(largestMiB) + " MiB); " + refusal);
}

// Two matches are enough to show that the name is ambiguous, so the text has room for no more.
QueueError QueueError::SeveralListed(const std::string& file, const std::string& first,
                                     const std::string& second) {
    return QueueError(file + " names several files waiting for J-Pilot (" + first + ", " + second +
                      "); give the whole line");
}

QueueError QueueError::NotListed(const std::string& file, const std::string& listPath) {
    return QueueError(file + " does not wait for J-Pilot in " + listPath);
}

}  // namespace palmdesktop
