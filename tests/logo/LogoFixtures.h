// Scratch folders and small helpers for the logo tests; the logo files come from the shared
// builder (support/LogoFiles.h).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/LogoFiles.h"
#include "support/ScopedTimeZone.h"

namespace logotest {

using Bytes = logo_files::Bytes;
namespace fs = std::filesystem;

inline Bytes Ascii(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// A fresh folder under the temporary directory, removed with its contents at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("logo-") + std::to_string(std::random_device{}()) + "-" +
                           info->test_suite_name() + "-" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        path_ = fs::temp_directory_path() / name;
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }

    std::string Write(const std::string& name, const Bytes& bytes) const {
        std::string file = *this / name;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return file;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    fs::path path_;
};

// Sets the TZ variable for the lifetime of the object and restores the previous zone after.
using ScopedTimeZone = testing_support::ScopedTimeZone;

}  // namespace logotest
