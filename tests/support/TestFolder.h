// The one temporary folder of the tests: made fresh below the system's temporary folder and
// removed with everything in it when the helper goes, with helpers to make, read and list
// files in it. Not a platform::TempFolder: that one is removed by the program's signal handler
// too, which the tests of that handler run in forked children of a test that holds this one.
// Paths are the program's strings; names below it use "/", which both POSIX and Windows take.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <random>
#include <system_error>

#include "platform/FsPath.h"
#include "support/FileBytes.h"

namespace testing_support {

class TestFolder {
public:
    TestFolder() {
        constexpr int kAttempts = 100;
        std::random_device random;
        const std::filesystem::path parent = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const std::filesystem::path candidate =
                parent / ("brivelink-test-" + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error)) {
                path_ = platform::FromFsPath(candidate);
                return;
            }
        }
        throw std::runtime_error("cannot make a test folder in " + parent.string());
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Fs(), ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // The folder itself, and a name below it ("sub/a.nol") in the host's spelling.
    const std::string& Path() const { return path_; }
    std::string Path(const std::string& name) const {
        return platform::FromFsPath((Fs() / platform::ToFsPath(name)).make_preferred());
    }

    // Writes a file below the folder; throws when it cannot.
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes = {}) const {
        Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    void Write(const std::string& name, std::string_view bytes) const {
        std::ofstream out(Fs() / platform::ToFsPath(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + name);
    }
    void MakeFolder(const std::string& name) const {
        std::filesystem::create_directories(Fs() / platform::ToFsPath(name));
    }

    // A file's bytes; none when it cannot be read.
    std::vector<std::uint8_t> Read(const std::string& name) const {
        return ReadFileBytes(Fs() / platform::ToFsPath(name));
    }

    // The names in the folder (or in `name` below it), sorted; none when it does not exist.
    std::vector<std::string> Names(const std::string& name = "") const {
        std::vector<std::string> names;
        std::error_code error;
        const std::filesystem::path where = name.empty() ? Fs() : Fs() / platform::ToFsPath(name);
        for (const auto& entry : std::filesystem::directory_iterator(where, error))
            names.push_back(platform::FromFsPath(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path Fs() const { return platform::ToFsPath(path_); }

    std::string path_;
};

}  // namespace testing_support
