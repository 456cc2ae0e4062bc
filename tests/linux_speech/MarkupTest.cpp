#include "helpers/SpeechMarkupText.h"
#include "platform/linux/speech/SpeechMarkup.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace ombrel::linux_platform {
namespace {

struct MarkupCase
{
    const char *markup;
    const char *spoken;
    const char *written;
};

// Printed by position: the markups' quotes and backslashes would garble the listed test names.
void PrintTo(const MarkupCase &, std::ostream *) { }

class MarkupTest : public ::testing::TestWithParam<MarkupCase>
{
};

TEST_P(MarkupTest, TakesTheSentenceApart)
{
    const MarkupCase &c = GetParam();
    EXPECT_EQ(parseSpeechMarkup(c.markup), (SpokenSentence { c.spoken, c.written })) << c.markup;
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkupTest,
    ::testing::Values(MarkupCase { R"(\map="Re booting"="Rebooting"\)", "Re booting", "Rebooting" },
        MarkupCase { R"(\map="Ejecting CD Tray"="Ejecting CD Tray"\)", "Ejecting CD Tray", "Ejecting CD Tray" },
        MarkupCase { R"(\map="Said only"=""\)", "Said only", "" },
        MarkupCase { R"(\MAP="upper case"="Upper"\)", "upper case", "Upper" },
        MarkupCase { "Plain text", "Plain text", "Plain text" }, MarkupCase { "", "", "" },
        MarkupCase { R"(\map=""=""\)", "", "" },
        MarkupCase { R"(Hi \map="one"="1"\ and \map="two"="2"\!)", "Hi one and two!", "Hi 1 and 2!" },
        // Quotes and backslashes inside the quotes come escaped.
        MarkupCase { R"(\map="say \"x\" now"="say \"x\" now"\)", R"(say "x" now)", R"(say "x" now)" },
        MarkupCase { R"(\map="C:\\dir\\"="C:\\dir\\"\)", "C: dir ", R"(C:\dir\)" },
        MarkupCase { R"(\map="a"="b\"\\"\)", "a", R"(b"\)" },
        // Outside a map, \\ is one backslash and any other backslash is text.
        MarkupCase { R"(a\\b\c)", "a b c", R"(a\b\c)" },
        // A map without its written part shows what it says; unfinished markup: the rest is said and shown.
        MarkupCase { R"(\map="only said"\ after)", "only said after", "only said after" },
        MarkupCase { R"(\map="unterminated)", "unterminated", "unterminated" },
        MarkupCase { R"(\map="spoken"="never closed)", "spoken", "never closed" },
        MarkupCase { R"(\map="trailing \)", "trailing  ", R"(trailing \)" },
        MarkupCase { R"(\map=)", " map=", R"(\map=)" }, MarkupCase { R"(\)", " ", R"(\)" },
        MarkupCase { R"(""=""")", R"(""=""")", R"(""=""")" },
        MarkupCase {
            "\\map=\"\xc3\xa9t\xc3\xa9\"=\"\xc3\xa9t\xc3\xa9\"\\", "\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9" }));

// What callers and users type, said and shown as typed once the program has put it in its markup.
TEST(MarkupOfTheProgram, HostileSentencesAreSaidAndShownAsTyped)
{
    const std::vector<std::string> sentences = {
        R"(Set "Name"="Value" done)",
        R"(x\map="secret"="shown"\y)",
        R"(\map="a"="b"\)",
        R"("=")",
        R"(ends with a backslash\)",
        R"(\\ two \\\ three)",
        R"(""""")",
        R"(\MAP="upper"="case"\ "\)",
        "\xc3\xa9t\xc3\xa9 \"quoted\" \\ \xe6\x97\xa5",
    };
    for (const std::string &text : sentences) {
        std::string spoken = text;
        std::replace(spoken.begin(), spoken.end(), '\\', ' ');
        EXPECT_EQ(parseSpeechMarkup(mapMarkup(text, text)), (SpokenSentence { spoken, text })) << text;
        // Different spoken and written forms stay apart.
        EXPECT_EQ(parseSpeechMarkup(mapMarkup(text, "shown")), (SpokenSentence { spoken, "shown" })) << text;
        EXPECT_EQ(parseSpeechMarkup(mapMarkup("said", text)), (SpokenSentence { "said", text })) << text;
    }
}

TEST(MarkupRobustness, EveryPrefixOfAMarkupParsesWithoutFailing)
{
    const std::string markup = R"(Hi \map="Time now is 9"="Time Now is : 0900 hours"\ bye)";
    for (std::size_t length = 0; length <= markup.size(); ++length) {
        const SpokenSentence sentence = parseSpeechMarkup(markup.substr(0, length));
        EXPECT_LE(sentence.spoken.size(), length);
        EXPECT_LE(sentence.written.size(), length);
    }
}

} // namespace
} // namespace ombrel::linux_platform
