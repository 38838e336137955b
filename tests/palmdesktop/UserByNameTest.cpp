// The rule by which a typed name picks users, for the window (exact names) and the command
// line (exact, else a single name in another case).
#include "palmdesktop/UserByName.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace palmdesktop {
namespace {

struct NameCaseRow {
    const char* name;
    std::vector<std::string> users;
    const char* typed;
    NameCase rule;
    std::vector<int> picked;
    bool anyCase;
};

// A row shows as its name in test output and in ctest's list.
void PrintTo(const NameCaseRow& row, std::ostream* out) {
    *out << row.name;
}

class UserByNameTest : public ::testing::TestWithParam<NameCaseRow> {};

TEST_P(UserByNameTest, PicksTheUsersTheRuleAllows) {
    const NameCaseRow& row = GetParam();
    const UsersByName found = FindUsersByName(row.users, row.typed, row.rule);
    EXPECT_EQ(found.indices, row.picked);
    EXPECT_EQ(found.anyCase, row.anyCase);
}

const std::vector<std::string> kUsers = {"Anna", "ben", "Ben", "\xC3\x89lise", "\xC3\xA9lise"};

const NameCaseRow kRows[] = {
    {"ExactNameWins", kUsers, "Ben", NameCase::kExactElseAnyCase, {2}, false},
    {"ExactNameOnlyForTheWindow", kUsers, "Ben", NameCase::kExact, {2}, false},
    {"OtherCaseIsNotExact", kUsers, "ANNA", NameCase::kExact, {}, false},
    {"OtherCaseOfOneUser", kUsers, "ANNA", NameCase::kExactElseAnyCase, {0}, true},
    {"OtherCaseOfTwoUsers", kUsers, "BEN", NameCase::kExactElseAnyCase, {1, 2}, true},
    // "ÉLISE": É and é fold alike, so both users differ from it only in case.
    {"AccentedCaseFolds", kUsers, "\xC3\x89LISE", NameCase::kExactElseAnyCase, {3, 4}, true},
    {"AccentedExact", kUsers, "\xC3\xA9lise", NameCase::kExactElseAnyCase, {4}, false},
    {"TwoUsersOfOneName", {"Ben", "Anna", "Ben"}, "Ben", NameCase::kExact, {0, 2}, false},
    {"NoSuchName", kUsers, "Carl", NameCase::kExactElseAnyCase, {}, false},
    {"EmptyTextPicksNoOne", kUsers, "", NameCase::kExactElseAnyCase, {}, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, UserByNameTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Names in other scripts, typed in another case: on Windows they are one name as Windows
// compares names, whatever the script; elsewhere only ASCII and Windows-1252's letters fold.
#ifdef _WIN32
constexpr bool kEveryScriptFolds = true;
#else
constexpr bool kEveryScriptFolds = false;
#endif
const std::vector<std::string> kNonWestern = {
    "\xCE\x93\xCE\xB9\xCF\x8E\xCF\x81\xCE\xB3\xCE\xBF\xCF\x82",  // Γιώργος
    "\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87",            // Łukasz Żółć
    "\xD0\x94\xD0\xBC\xD0\xB8\xD1\x82\xD1\x80\xD0\xB8\xD0\xB9",  // Дмитрий
};
std::vector<int> OnlyWhereEveryScriptFolds(int index) {
    return kEveryScriptFolds ? std::vector<int>{index} : std::vector<int>{};
}

const NameCaseRow kScriptRows[] = {
    // "γιώργος": the accented ώ and the final ς have their capitals Ώ and Σ.
    {"GreekInSmallLetters", kNonWestern, "\xCE\xB3\xCE\xB9\xCF\x8E\xCF\x81\xCE\xB3\xCE\xBF\xCF\x82",
     NameCase::kExactElseAnyCase, OnlyWhereEveryScriptFolds(0), kEveryScriptFolds},
    // "łukasz żółć": ó is Windows-1252's and folds everywhere, ł, ż and ć are not.
    {"PolishInSmallLetters", kNonWestern, "\xC5\x82ukasz \xC5\xBC\xC3\xB3\xC5\x82\xC4\x87",
     NameCase::kExactElseAnyCase, OnlyWhereEveryScriptFolds(1), kEveryScriptFolds},
    // "ДМИТРИЙ"
    {"CyrillicInCapitals", kNonWestern, "\xD0\x94\xD0\x9C\xD0\x98\xD0\xA2\xD0\xA0\xD0\x98\xD0\x99",
     NameCase::kExactElseAnyCase, OnlyWhereEveryScriptFolds(2), kEveryScriptFolds},
    {"GreekExactEverywhere",
     kNonWestern,
     "\xCE\x93\xCE\xB9\xCF\x8E\xCF\x81\xCE\xB3\xCE\xBF\xCF\x82",
     NameCase::kExactElseAnyCase,
     {0},
     false},
    // "γιωργος": without its accent it is another name on every system.
    {"GreekWithoutItsAccentIsAnotherName",
     kNonWestern,
     "\xCE\xB3\xCE\xB9\xCF\x89\xCF\x81\xCE\xB3\xCE\xBF\xCF\x82",
     NameCase::kExactElseAnyCase,
     {},
     false},
    {"TheWindowTakesNoOtherCase",
     kNonWestern,
     "\xCE\xB3\xCE\xB9\xCF\x8E\xCF\x81\xCE\xB3\xCE\xBF\xCF\x82",
     NameCase::kExact,
     {},
     false},
};

INSTANTIATE_TEST_SUITE_P(Scripts, UserByNameTest, ::testing::ValuesIn(kScriptRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace palmdesktop
