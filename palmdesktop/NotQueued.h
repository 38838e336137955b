// The words of an add that failed, in one place: the command line prints them after the logo
// file's name ("brivelink-cli: logo.nol: could not queue logo.pdb for Ben in C:\Palm\BenS\Install:
// Disque plein"), the windows show them in their box, and Palm Desktop's queue raises them.
// Each reason is a clause in host text (UTF-8 on POSIX), to follow the sentence's colon.
#pragma once

#include <string>

namespace palmdesktop {

// "could not queue logo.pdb for Ben in C:\Palm\BenS\Install", and ": " with `why` behind it
// when there is a why. `folder` as the user knows it (Palm Desktop's spelling).
std::string NotQueuedText(const std::string& databaseName, const std::string& targetName,
                          const std::string& folder, const std::string& why = {});

// Why TUserData queued nothing.
namespace not_queued {
// The database's name cannot name a file of the install folder (empty, ".", "..", a separator).
std::string NotAFileName(const std::string& fileName);
// The user's folder in users.dat is no plain folder name ("..", a separator).
std::string NotAPlainFolder();
// The host has no folder for the install folder's path (a drive Wine does not map).
std::string NoHostFolder();
// The install flag could not be raised, for `why` (a run-time error's text, or one of the two
// below), and what was taken back (QueuedFiles::TakeBack, joined), when anything was.
std::string FlagNotRaised(const std::string& why, const std::string& takenBack);
// Palm Desktop's settings (its root key) are gone.
std::string NoDesktopSettings();
// HotSync Manager's key, which holds the install flags, is missing.
std::string NoHotSyncKey();
}  // namespace not_queued

}  // namespace palmdesktop
