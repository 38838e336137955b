// Logo files made by netpbm, ImageMagick and gammu give the picture they were made from, or
// the warning their defect calls for (the table is in support/ToolLogoFiles.h).
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "LogoFixtures.h"
#include "logo/LogoKind.h"
#include "logo/ReadLogo.h"
#include "support/ToolLogoFiles.h"

namespace logo {
namespace {

class ToolFilesTest : public ::testing::TestWithParam<logo_files::ToolFile> {
protected:
    logotest::ScratchFolder dir;
};

TEST_P(ToolFilesTest, GivesThePictureOrTheWarning) {
    const logo_files::ToolFile& row = GetParam();
    logo_files::MakeToolInput(dir.path());
    const std::optional<std::string> path = logo_files::MakeToolFile(row, dir.path());
    if (!path)
        FAIL() << row.tool << " is not installed (scripts/install-deps installs it)";

    const ReadResult result = ReadLogoFile(KindByExtension(*path), *path);
    if (row.warning) {
        ASSERT_TRUE(std::holds_alternative<LogoWarning>(result));
        EXPECT_EQ(std::get<LogoWarning>(result).text, *row.warning);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<Logo>(result)) << std::get<LogoWarning>(result).text;
    const Logo& logo = std::get<Logo>(result);
    EXPECT_EQ(logo.kind, row.kind == LogoKind::kNone ? KindByExtension(row.file) : row.kind);
    const Picture expected =
        row.negative ? logo_files::Negative(logo_files::ToolPicture()) : logo_files::ToolPicture();
    EXPECT_EQ(logo.picture, expected) << "read:\n" << logo_files::ShowText(logo.picture);
    EXPECT_EQ(logo.mcc, row.mcc);
    EXPECT_EQ(logo.mnc, row.mnc);
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolFilesTest, ::testing::ValuesIn(logo_files::ToolFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace logo
