// A test with its own empty folder, in which the program runs, and the logo files it is given
// (from the shared builder, support/LogoFiles.h).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "support/FileBytes.h"
#include "support/LogoFiles.h"

namespace cli_test {

using logo_files::BitmapFile;
using logo_files::Bytes;
using logo_files::ExpectedDatabase;
using logo_files::GroupGraphicFile;
using logo_files::OperatorLogoFile;
using logo_files::ShowText;

// A frame, "PALM" and a diagonal: no row or column is like its mirror image.
inline const logo::Picture kPalmPicture = logo_files::Palm();

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

using testing_support::ReadFileBytes;

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        root_ = std::filesystem::temp_directory_path() /
                ("brivelink-cli-test-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(dir_ = root_ / "work");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Runs the program in the test's folder.
    CliResult Run(const std::vector<std::string>& args, const std::vector<EnvChange>& env = {},
                  const CliOptions& options = {}) {
        return RunCli(args, dir_, root_ / "output", env, options);
    }

    std::filesystem::path root_;
    std::filesystem::path dir_;  // the working folder of the program
};

}  // namespace cli_test
