// J-Pilot, the only user of these operations, does not exist on Windows: FindJPilot finds no
// queue there, so nothing reaches them. They refuse rather than pretend to work.
#include "platform/jpilot/QueueFiles.h"

#include "platform/RunError.h"

namespace platform {

namespace {

[[noreturn]] void Refuse() {
    throw InOutError(io_code::kAccessDenied);
}

}  // namespace

bool IsFolder(const std::string&) {
    return false;
}

bool IsRegularFile(const std::string&) {
    return false;
}

void CreateFolders(const std::string&) {
    Refuse();
}

std::optional<std::vector<std::uint8_t>> ReadFileIfPresent(const std::string&, std::uint64_t) {
    Refuse();
}

void AppendToFile(const std::string&, std::span<const std::uint8_t>) {
    Refuse();
}

std::vector<std::string> FileNamesIn(const std::string&) {
    Refuse();
}

bool CreateNewFile(const std::string&, std::span<const std::uint8_t>) {
    Refuse();
}

bool RemoveFile(const std::string&) {
    return false;
}

FolderLock::FolderLock(const std::string&) {
    Refuse();
}

FolderLock::~FolderLock() = default;

}  // namespace platform
