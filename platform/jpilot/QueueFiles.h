// The file operations of a sync queue kept in plain host folders: J-Pilot's install list
// (a text file of paths) and the folder in which Brivelink keeps the files it lists there.
// Built on POSIX only: J-Pilot does not exist on Windows. Paths are host paths. Every failure that
// is not answered by the result raises InOutError with the run time's code.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// True when `path` names a folder (a link to one counts).
bool IsFolder(const std::string& path);

// True when `path` names a regular file (a link to one counts).
bool IsRegularFile(const std::string& path);

// Creates the folder and every missing parent, each private to its owner (mode 0700); a
// folder that exists already is fine.
void CreateFolders(const std::string& path);

// The whole file; nullopt when there is no file of that name. A file that is not a regular file
// (a folder, a FIFO, a device) raises InOutError 5 "Accès au fichier refusé" without being
// read. One larger than `maxSize` bytes is not read either: the result then holds maxSize + 1
// bytes of nothing in particular, so that the caller tells the size apart and refuses it.
std::optional<std::vector<std::uint8_t>> ReadFileIfPresent(const std::string& path,
                                                           std::uint64_t maxSize);

// Appends the bytes to the file, creating it when missing, in one write in append mode, so
// that lines another program appends at the same time are not overwritten. When the bytes do
// not all go in (a full disk), the part that did is cut off again and the file is left as it
// was; then InOutError is raised (101 "Disque plein").
void AppendToFile(const std::string& path, std::span<const std::uint8_t> bytes);

// The names of the regular files in the folder, in no particular order.
std::vector<std::string> FileNamesIn(const std::string& folder);

// Creates the file under this name only if no file has it, writes the bytes and flushes them
// to disk. False when the name is taken; on a failure after the creation the file is removed
// again before InOutError is raised, so no partial file is left.
bool CreateNewFile(const std::string& path, std::span<const std::uint8_t> bytes);

// Replaces the whole file with the bytes as WriteWholeFile does (complete or not at all), but
// as the user's file: where `path` is a link, the file it leads to is replaced and the link
// stays, and the file keeps its permission bits (a list kept private stays private). A missing
// file is created as WriteWholeFile creates one.
void ReplaceFileThroughLinks(const std::string& path, std::span<const std::uint8_t> bytes);

// Removes the file; false when it could not be removed.
bool RemoveFile(const std::string& path);

// An exclusive lock on a file of its own (created when missing, never removed), held from
// construction until destruction: processes that take the lock of the same file wait for
// each other. Raises InOutError when the file cannot be opened or locked.
class FolderLock {
public:
    explicit FolderLock(const std::string& lockFile);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int file_ = -1;
};

}  // namespace platform
