// The one UTF-8 decoder: well-formed characters at the edges of each length, and how far each
// kind of malformed sequence reaches under either rule.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/Utf8.h"

namespace {

using platform::MalformedUtf8;

struct DecodeCase {
    const char* name;
    std::string_view utf8;
    // What decoding gives, one word per character: "U+00E9", or "bad2" for a malformed
    // sequence of two bytes.
    const char* eachByte;
    const char* wholeSequence;
};

void PrintTo(const DecodeCase& row, std::ostream* out) {
    *out << row.name;
}

std::string Decoded(std::string_view text, MalformedUtf8 malformed) {
    std::string words;
    for (std::size_t at = 0; at < text.size();) {
        const platform::Utf8Character c = platform::DecodeUtf8(text, at, malformed);
        char word[16];
        if (c.valid)
            std::snprintf(word, sizeof word, "U+%04X", static_cast<unsigned>(c.code));
        else
            std::snprintf(word, sizeof word, "bad%zu", c.length);
        words += (words.empty() ? "" : " ") + std::string(word);
        at += c.length;
    }
    return words;
}

const DecodeCase kDecodeCases[] = {
    {"OneOfEachLength", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "U+0061 U+00E9 U+20AC U+1F600",
     "U+0061 U+00E9 U+20AC U+1F600"},
    {"LeastOfEachLength", "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", "U+0080 U+0800 U+10000",
     "U+0080 U+0800 U+10000"},
    {"LastOfEachLength", "\x7F\xDF\xBF\xEF\xBF\xBF", "U+007F U+07FF U+FFFF",
     "U+007F U+07FF U+FFFF"},
    {"AroundTheSurrogates", "\xED\x9F\xBF\xEE\x80\x80", "U+D7FF U+E000", "U+D7FF U+E000"},
    {"LastCharacter", "\xF4\x8F\xBF\xBF", "U+10FFFF", "U+10FFFF"},
    {"StrayContinuationByte", "\x80z", "bad1 U+007A", "bad1 U+007A"},
    {"LastStrayContinuationByte", "\xBFz", "bad1 U+007A", "bad1 U+007A"},
    {"BytesJustOutsideTheContinuations", "\xC3\x7F\xC3\xC3\xA9", "bad1 U+007F bad1 U+00E9",
     "bad1 U+007F bad1 U+00E9"},
    {"LeadByteThatStartsNothing", "\xFF\xF8", "bad1 bad1", "bad1 bad1"},
    {"LastLeadByteOfFourBytes", "\xF7\xBF\xBF\xBF", "bad1 bad1 bad1 bad1", "bad4"},
    {"CutShortBeforeAscii", "\xE2\x82z", "bad1 bad1 U+007A", "bad2 U+007A"},
    {"CutShortAtTheEnd", "\xF0\x9F\x98", "bad1 bad1 bad1", "bad3"},
    {"CutShortByANewLead", "\xC3\xC3\xA9", "bad1 U+00E9", "bad1 U+00E9"},
    {"OverlongSlash", "\xC0\xAF", "bad1 bad1", "bad2"},
    {"LastOverlongOfTwoBytes", "\xC1\xBF", "bad1 bad1", "bad2"},
    {"OverlongOfThreeBytes", "\xE0\x80\xAF", "bad1 bad1 bad1", "bad3"},
    {"LastOverlongOfThreeBytes", "\xE0\x9F\xBF", "bad1 bad1 bad1", "bad3"},
    {"LastOverlongOfFourBytes", "\xF0\x8F\xBF\xBF", "bad1 bad1 bad1 bad1", "bad4"},
    {"Surrogate", "\xED\xA0\x80", "bad1 bad1 bad1", "bad3"},
    {"LastSurrogate", "\xED\xBF\xBF", "bad1 bad1 bad1", "bad3"},
    {"BeyondTheLastCharacter", "\xF4\x90\x80\x80", "bad1 bad1 bad1 bad1", "bad4"},
    {"LeadByteBeyondTheLastCharacter", "\xF5\x80\x80\x80", "bad1 bad1 bad1 bad1", "bad4"},
};

class Utf8DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8DecodeTest, CharactersAndTheReachOfMalformedSequences) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(Decoded(c.utf8, MalformedUtf8::kEachByte), c.eachByte);
    EXPECT_EQ(Decoded(c.utf8, MalformedUtf8::kWholeSequence), c.wholeSequence);
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8DecodeTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
