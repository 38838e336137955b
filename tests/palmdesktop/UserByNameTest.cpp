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

}  // namespace
}  // namespace palmdesktop
