#include "cli/RenamingWriter.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>

#include "platform/FsPath.h"
#include "platform/InOutCode.h"
#include "platform/RunError.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

struct CloseFile {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, CloseFile>;

// Removes the temporary file unless it was renamed.
class TempGuard {
public:
    explicit TempGuard(const fs::path& path) : path_(path) {}
    ~TempGuard() {
        if (armed_) {
            std::error_code ignored;
            fs::remove(path_, ignored);
        }
    }
    void Disarm() noexcept { armed_ = false; }

private:
    const fs::path& path_;
    bool armed_ = true;
};

[[noreturn]] void ThrowErrno(int errnoValue) {
    throw platform::InOutError(platform::InOutCodeFromErrno(errnoValue));
}

}  // namespace

RenamingWriter::RenamingWriter() {
    std::random_device random;
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(random()));
    token_ = text;
}

void RenamingWriter::Write(const std::string& path, std::span<const std::uint8_t> bytes) {
    fs::path target = platform::ToFsPath(path);
    std::string tempName = ".";
    tempName += platform::FromFsPath(target.filename());
    tempName += "." + token_ + "-" + std::to_string(++count_);
    fs::path temp = target;
    temp.replace_filename(platform::ToFsPath(tempName));

    // The path's own characters: on Windows the wide name, as the program's names are UTF-8.
#ifdef _WIN32
    FileHandle file(_wfopen(temp.c_str(), L"wb"));
#else
    FileHandle file(std::fopen(temp.c_str(), "wb"));
#endif
    if (!file)
        throw platform::FileCreateError(path);
    TempGuard guard(temp);
    // One block per file: no stream buffer, so the bytes go out in a single write.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        ThrowErrno(errno != 0 ? errno : ENOSPC);
    }
    // fclose writes what the stream still buffers; its failure is a lost write.
    errno = 0;
    if (std::fclose(file.release()) != 0)
        ThrowErrno(errno != 0 ? errno : EIO);

    std::error_code error;
    fs::rename(temp, target, error);
    if (error)
        throw platform::InOutError(platform::InOutCodeOf(error));
    guard.Disarm();
}

}  // namespace cli
