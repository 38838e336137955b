// Logo files made by netpbm, ImageMagick and gammu through `show`: the picture they were made
// from, or the warning as that file's error (the table is in support/ToolLogoFiles.h).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "CliTest.h"
#include "network/NetworkLine.h"
#include "support/ToolLogoFiles.h"

namespace cli_test {
namespace {

class ToolFilesTest : public CliTest, public ::testing::WithParamInterface<logo_files::ToolFile> {};

TEST_P(ToolFilesTest, ShowPrintsThePictureOrTheFilesError) {
    const logo_files::ToolFile& row = GetParam();
    logo_files::MakeToolInput(dir_);
    if (!logo_files::MakeToolFile(row, dir_))
        FAIL() << row.tool << " is not installed (scripts/install-deps installs it)";

    CliResult result = Run({"show", row.file});
    if (row.warning) {
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err,
                  "brivelink-cli: " + std::string(row.file) + ": " + *row.warning + "\n");
        return;
    }
    std::string expected = ShowText(row.negative ? logo_files::Negative(logo_files::ToolPicture())
                                                 : logo_files::ToolPicture());
    if (std::string(row.file).ends_with(".nol"))
        expected += network::CodesText({row.mcc, row.mnc});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out.substr(0, expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolFilesTest, ::testing::ValuesIn(logo_files::ToolFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cli_test
