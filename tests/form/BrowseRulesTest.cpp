// The browsing lists' rules that need no folder: masks and the order of names.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "form/FileMask.h"
#include "form/NameOrder.h"

namespace {

constexpr const char* kLogoMask = "*.ngg;*.nol;*.bmp";

struct MaskCase {
    const char* name;
    const char* mask;
    const char* file;
    bool matches;
    bool utf8 = true;
};

// A row shows as its name in test output and in ctest's list.
void PrintTo(const MaskCase& row, std::ostream* out) {
    *out << row.name;
}

class FileMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(FileMaskTest, Matches) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(form::FileMask(c.mask, c.utf8).Matches(c.file), c.matches);
}

const MaskCase kMaskCases[] = {
    {"OneOfThreePatterns", kLogoMask, "logo.nol", true},
    {"LettersInAnyCase", kLogoMask, "LOGO.NgG", true},
    {"LongerExtensionIsNot", kLogoMask, "logo.nggx", false},
    {"ExtensionInsideIsNot", kLogoMask, "logo.bmp.txt", false},
    {"StarDotStarTakesANameWithoutDot", "*.*", "README", true},
    {"QuestionMarkIsOneCharacter", "a?c.bmp", "abc.bmp", true},
    {"QuestionMarkIsNotZeroCharacters", "a?c.bmp", "ac.bmp", false},
    {"QuestionMarkTakesOneUtf8Character", "a?c.bmp",
     "a\xC3\xA9"
     "c.bmp",
     true},
    {"QuestionMarkTakesOneAnsiByte", "a??c.bmp",
     "a\xE9\xA9"
     "c.bmp",
     true, false},
    {"QuestionMarkTakesOneAnsiByteNotTwo", "a?c.bmp",
     "a\xE9\xA9"
     "c.bmp",
     false, false},
    {"StarBacktracks", "*ab*ab", "abxabab", true},
    {"StarMustEndOnPatternEnd", "*a*b", "xaxxbc", false},
    {"EmptyPatternsSkipped", ";;*.nol;", "x.nol", true},
    {"EmptyMaskMatchesNothing", "", "x", false},
    {"NameShorterThanTheExtensionIsNot", kLogoMask, "gg", false},
    {"NameThatIsTheExtensionAlone", kLogoMask, ".BMP", true},
    {"Utf8BeforeTheExtension", kLogoMask, "\xC3\xA9t\xC3\xA9.Nol", true},
    {"AnsiBeforeTheExtension", kLogoMask, "\xE9t\xE9.nol", true, false},
    {"StarAloneTakesAnyName", "*", "x.y", true},
    {"Utf8InThePatternAfterTheStar", "*\xC3\xA9.bmp", "x\xC3\xA9.BMP", true},
    {"Utf8InThePatternIsNotItsCaseFolded", "*\xC3\xA9.bmp", "x\xC3\x89.bmp", false},
};

INSTANTIATE_TEST_SUITE_P(Table, FileMaskTest, ::testing::ValuesIn(kMaskCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileMaskTest, WildcardsAreStarAndQuestionMark) {
    EXPECT_TRUE(form::HasWildcard("*.nol"));
    EXPECT_TRUE(form::HasWildcard("a?"));
    EXPECT_FALSE(form::HasWildcard("logo.nol"));
}

// Names by ASCII letters in any case, ties by their bytes; long names share their first
// eight bytes, or differ in them by case only; bytes above 127 come after every ASCII letter.
// Sorting a whole list gives the same order as the comparison, from any starting order.
TEST(NameOrderTest, IgnoresAsciiCaseAndIsTotal) {
    const std::vector<std::string> ordered = {
        "_under",
        "a",
        "B",
        "b",
        "ba",
        "logo_number_A.nol",
        "LOGO_NUMBER_b.nol",
        "logo_number_b.nol",
        "logo_number_b.nol2",
        "OPERATOR_logo.nol",
        "operator_LOGO.nol",
        "operator_logo.nol",
        "Zoo",
        "zoo",
        "\xc3\x89t\xc3\xa9",  // "Été": not folded
        "\xc3\xa9t\xc3\xa9",
    };
    for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
        EXPECT_TRUE(form::NameLess(ordered[i], ordered[i + 1])) << ordered[i];
        EXPECT_FALSE(form::NameLess(ordered[i + 1], ordered[i])) << ordered[i];
    }
    EXPECT_FALSE(form::NameLess("same name", "same name"));

    // Whole lists, with upper-case letters and without (where the bytes alone order them).
    const std::vector<std::string> lowerCase = {
        "_under",           "a", "a.b", "ab", "logo_number_b.nol", "logo_number_b.nol2", "zoo",
        "\xc3\xa9t\xc3\xa9"};
    for (const std::vector<std::string>& sorted : {ordered, lowerCase}) {
        std::vector<std::string> reversed(sorted.rbegin(), sorted.rend());
        std::vector<std::string> interleaved;
        for (std::size_t i = 0; i < sorted.size(); ++i)
            interleaved.push_back(sorted[(i * 5) % sorted.size()]);  // 5 divides neither size
        for (std::vector<std::string> names : {reversed, interleaved}) {
            form::SortNames(names);
            EXPECT_EQ(names, sorted);
        }
    }
}

// A folder's worth of names, in a shuffled order, sorts as a sort by NameLess itself puts
// them: runs of many names that share a long start and then part at one byte, names that are
// the start of others, names that differ in case alone (more of them than a handful, the 64
// spellings of one name), bytes above 127, and single names among crowds.
TEST(NameOrderTest, LargeListsSortAsTheComparisonOrdersThem) {
    std::vector<std::string> names;
    for (int i = 0; i < 3000; ++i) {
        names.push_back("logo" + std::to_string(i) + (i % 3 == 0 ? ".NGG" : ".ngg"));
        names.push_back("IMG_" + std::to_string(i % 700));
    }
    const std::string word = "abcdef";
    for (unsigned upper = 0; upper < (1u << word.size()); ++upper) {
        std::string spelling = word;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (upper & (1u << i))
                spelling[i] = static_cast<char>(spelling[i] - 'a' + 'A');
        }
        names.push_back(spelling);
        names.push_back(spelling + "Ã©");
        names.push_back(spelling + "_");
    }
    for (int i = 0; i < 200; ++i)
        names.push_back(std::string(static_cast<std::size_t>(i % 40), 'x') + "ÿ" +
                        char('a' + i % 26));
    names.push_back("z");
    names.push_back("");

    std::vector<std::string> expected = names;
    std::stable_sort(expected.begin(), expected.end(), form::NameLess);
    std::shuffle(names.begin(), names.end(), std::mt19937(25));
    form::SortNames(names);
    EXPECT_EQ(names, expected);
}

}  // namespace
