// A fresh folder per test for the file tests (the one test folder helper), removed afterwards,
// with helpers to make, read and list its files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/TestFolder.h"

namespace platform {

class ScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::make_unique<testing_support::TestFolder>();
        dir_ = ToFsPath(folder_->Path());
    }
    void TearDown() override { folder_.reset(); }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    std::string Make(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::string path = PathOf(name);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto& entry : std::filesystem::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    std::unique_ptr<testing_support::TestFolder> folder_;
    std::filesystem::path dir_;
};

}  // namespace platform
