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
    "ÎÎ¹ÏÏÎ³Î¿Ï",  // Γιώργος
    "Åukasz Å»Ã³ÅÄ",    // Łukasz Żółć
    "ÐÐ¼Ð¸ÑÑÐ¸Ð¹",  // Дмитрий
};
std::vector<int> OnlyWhereEveryScriptFolds(int index) {
    return kEveryScriptFolds ? std::vector<int>{index} : std::vector<int>{};
}

const NameCaseRow kScriptRows[] = {
    // "γιώργος": the accented ώ and the final ς have their capitals Ώ and Σ.
    {"GreekInSmallLetters", kNonWestern, "Î³Î¹ÏÏÎ³Î¿Ï",
     NameCase::kExactElseAnyCase, OnlyWhereEveryScriptFolds(0), kEveryScriptFolds},
    // "łukasz żółć": ó is Windows-1252's and folds everywhere, ł, ż and ć are not.
    {"PolishInSmallLetters", kNonWestern, "Åukasz Å¼Ã³ÅÄ", NameCase::kExactElseAnyCase,
     OnlyWhereEveryScriptFolds(1), kEveryScriptFolds},
    // "ДМИТРИЙ"
    {"CyrillicInCapitals", kNonWestern, "ÐÐÐÐ¢Ð ÐÐ", NameCase::kExactElseAnyCase,
     OnlyWhereEveryScriptFolds(2), kEveryScriptFolds},
    {"GreekExactEverywhere",
     kNonWestern,
     "ÎÎ¹ÏÏÎ³Î¿Ï",
     NameCase::kExactElseAnyCase,
     {0},
     false},
    // "γιωργος": without its accent it is another name on every system.
    {"GreekWithoutItsAccentIsAnotherName",
     kNonWestern,
     "Î³Î¹ÏÏÎ³Î¿Ï",
     NameCase::kExactElseAnyCase,
     {},
     false},
    {"TheWindowTakesNoOtherCase",
     kNonWestern,
     "Î³Î¹ÏÏÎ³Î¿Ï",
     NameCase::kExact,
     {},
     false},
};

INSTANTIATE_TEST_SUITE_P(Scripts, UserByNameTest, ::testing::ValuesIn(kScriptRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace palmdesktop
