// A test with its own empty folder, in which the program runs.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliRunner.h"

namespace cli_test {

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
