/*
 * Counts the files present in a target's queue and words the total for the outcome line, with a
 * failed read giving no words.
 */
#include "form/WaitingText.h"

#include <cstddef>
#include <exception>

namespace form {

namespace {

constexpr const char* kOneFileWaits = "1 file waits";
constexpr const char* kFilesWait = " files wait";

}  // namespace

std::string WaitingText(palmdesktop::InstallTargets& targets, int index) {
    std::size_t count = 0;
    try {
        for (const palmdesktop::WaitingFile& file : targets.Waiting(index).files)
            count += file.present ? 1 : 0;
    } catch (const std::exception&) {
        return "";
    }
    // Only 1 takes the singular; an empty queue still gives " · 0 files wait".
    return kOutcomeSeparator +
           (count == 1 ? std::string(kOneFileWaits) : std::to_string(count) + kFilesWait);
}

}  // namespace form
