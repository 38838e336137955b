/*
 * Builds the text for a database that could not be queued, in two layers. The functions in
 * not_queued word single reasons, and NotQueuedText sets such a reason behind the clause naming
 * the database, the target and the folder. They join strings and keep no state.
 */
#include "palmdesktop/NotQueued.h"

namespace palmdesktop {

namespace {

constexpr const char* kCouldNotQueue = "could not queue ";
constexpr const char* kFor = " for ";
constexpr const char* kIn = " in ";
constexpr const char* kBecause = ": ";
constexpr const char* kFlagNotRaised = "the install flag could not be raised (";
constexpr const char* kFlagWhyEnd = ")";
constexpr const char* kThen = "; ";

}  // namespace

std::string NotQueuedText(const std::string& databaseName, const std::string& targetName,
                          const std::string& folder, const std::string& why) {
    std::string text = kCouldNotQueue + databaseName + kFor + targetName + kIn + folder;
    // An empty reason drops the colon too, so the text ends at the folder.
    if (!why.empty())
        text += kBecause + why;
    return text;
}

namespace not_queued {

std::string NotAFileName(const std::string& fileName) {
    return "\"" + fileName + "\" cannot be the name of a file";
}

std::string NotAPlainFolder() {
    return "the user's folder in users.dat is not a plain folder name";
}

std::string NoHostFolder() {
    return "this computer has no folder of that path";
}

std::string FlagNotRaised(const std::string& why, const std::string& takenBack) {
    std::string text = kFlagNotRaised + why + kFlagWhyEnd;
    // With why "x" and takenBack "y" the text ends in "raised (x); y"; without the latter it stops
    // at the bracket.
    if (!takenBack.empty())
        text += kThen + takenBack;
    return text;
}

std::string NoDesktopSettings() {
    return "Palm Desktop's settings are missing";
}

std::string NoHotSyncKey() {
    return "HotSync Manager's settings are missing";
}

}  // namespace not_queued

}  // namespace palmdesktop
