/*
 * Tabulates how classINI reads a profile: each ReadCase writes one file into a fresh folder, opens
 * it with Create and reads one key both as text and as a number. Section and key names match
 * regardless of case and surrounding blanks, and matching outer quotes are removed. A comment is
 * only a line that starts with ';', and the first key and the first section of a name win. A
 * missing value reads as empty text and -1, and numbers come from the leading digits and must fit
 * in 16 signed bits.
 */
#include "FakeDurableFiles.h"
#include "TempFolder.h"
#include "settings/classINI.h"

#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>

using namespace ombrel;
using namespace ombrel::test;

namespace {

// Never a real expected number here, since every value that reads at all lies in -32768..32767.
constexpr int kOverflow = 99999;

struct ReadCase
{
    const char *name;
    std::string file;
    const char *section;
    const char *key;
    // Expected Text result after trimming and quote removal.
    std::string text;
    int data; // kOverflow: the integer read fails
};

// Lets gtest print a failing case by its name instead of dumping the struct.
void PrintTo(const ReadCase &c, std::ostream *out)
{
    *out << c.name;
}

class ProfileRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(ProfileRead, ReadsTextAndNumber)
{
    const ReadCase &c = GetParam();
    TempFolder temp;
    writeFile(temp / "OBv10.ini", c.file);
    FakeDurableFiles disk;
    classINI store(disk);
    store.Create(temp / "OBv10.ini");

    EXPECT_EQ(store.Text(c.section, c.key), c.text);
    // Data either throws std::overflow_error or returns a number, so an overflow case checks the
    // throw instead of a value.
    if (c.data == kOverflow)
        EXPECT_THROW(store.Data(c.section, c.key), std::overflow_error);
    else
        EXPECT_EQ(store.Data(c.section, c.key), c.data);
}

// 300 characters, more than the 254 that Text keeps.
const std::string k300(300, 'x');
std::string repeated(const std::string &piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Data stops at the first non-digit, so crlf reads 7 from 07:30:00. Empty text reads as -1, while
// text without leading digits, such as B42 or a lone sign, reads as 0. The UTF-8 case keeps 254
// two-byte characters, 508 bytes, so the length limit counts characters, not bytes.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileRead,
    ::testing::Values(ReadCase { "plain", "[Assistant]\nSoundEffect=1\n", "Assistant", "SoundEffect", "1", 1 },
        ReadCase { "caseOfNames", "[aSSISTANT]\nsoundEFFECT=1\n", "Assistant", "SoundEffect", "1", 1 },
        ReadCase {
            "blanksAndTabs", "  [ Assistant ]\t\n \t SoundEffect \t=\t 1 \t\n", "Assistant", "SoundEffect", "1", 1 },
        ReadCase { "crlf", "[Timer]\r\nOption=2\r\nTimerTime=07:30:00\r\n", "Timer", "TimerTime", "07:30:00", 7 },
        ReadCase { "doubleQuotes", "[S]\nk=\"hello\"\n", "S", "k", "hello", 0 },
        ReadCase { "singleQuotes", "[S]\nk='hello world'\n", "S", "k", "hello world", 0 },
        ReadCase { "quotesNotAround", "[S]\nk=\"hello\" world\n", "S", "k", "\"hello\" world", 0 },
        ReadCase { "quotesNotMatching", "[S]\nk=\"hello'\n", "S", "k", "\"hello'", 0 },
        ReadCase { "quotedNumber", "[S]\nk=\"42\"\n", "S", "k", "42", 42 },
        ReadCase { "emptyQuotes", "[S]\nk=\"\"\n", "S", "k", "", -1 },
        ReadCase { "commentLine", "[S]\n;k=1\n  ; k=2\nk=3\n", "S", "k", "3", 3 },
        ReadCase { "onlyComment", "[S]\n;k=1\n", "S", "k", "", -1 },
        ReadCase { "noCommentInsideLine", "[S]\nk=1 ; note\n", "S", "k", "1 ; note", 1 },
        ReadCase { "hashStartsNoComment", "[S]\n#k=1\n", "S", "#k", "1", 1 },
        ReadCase { "outsideAnySection", "k=1\n[S]\nj=2\n", "S", "k", "", -1 },
        ReadCase { "firstOfTwoKeys", "[S]\nk=1\nk=2\n", "S", "k", "1", 1 },
        ReadCase { "onlyFirstOfTwoSections", "[S]\na=1\n[T]\nb=2\n[S]\nc=3\n", "S", "c", "", -1 },
        ReadCase { "otherSection", "[S]\nk=1\n[T]\nk=2\n", "T", "k", "2", 2 },
        ReadCase { "missingSection", "[S]\nk=1\n", "T", "k", "", -1 },
        ReadCase { "headerWithoutClosingBracket", "[Assistant\nSoundEffect=1\n", "Assistant", "SoundEffect", "", -1 },
        ReadCase { "unclosedHeaderEndsNoSection", "[S]\nk=1\n[T\nj=2\n", "S", "j", "2", 2 },
        ReadCase { "missingKey", "[S]\nk=1\n", "S", "j", "", -1 },
        ReadCase { "emptyValue", "[S]\nk=\n", "S", "k", "", -1 },
        ReadCase { "blankValue", "[S]\nk=  \t\n", "S", "k", "", -1 },
        ReadCase { "lineWithoutEquals", "[S]\nk\nk=4\n", "S", "k", "4", 4 },
        ReadCase { "emptyFile", "", "S", "k", "", -1 }, ReadCase { "minusOne", "[S]\nk=-1\n", "S", "k", "-1", -1 },
        ReadCase { "zero", "[S]\nk=0\n", "S", "k", "0", 0 },
        ReadCase { "largest", "[S]\nk=32767\n", "S", "k", "32767", 32767 },
        ReadCase { "smallest", "[S]\nk=-32768\n", "S", "k", "-32768", -32768 },
        ReadCase { "tooLarge", "[S]\nk=40000\n", "S", "k", "40000", kOverflow },
        ReadCase { "tooSmall", "[S]\nk=-40000\n", "S", "k", "-40000", kOverflow },
        ReadCase { "farTooLarge", "[S]\nk=99999999999999999999999\n", "S", "k", "99999999999999999999999", kOverflow },
        ReadCase { "digitsThenText", "[S]\nk=42A7\n", "S", "k", "42A7", 42 },
        ReadCase { "textThenDigits", "[S]\nk=B42\n", "S", "k", "B42", 0 },
        ReadCase { "plusSign", "[S]\nk=+7\n", "S", "k", "+7", 7 },
        ReadCase { "signAlone", "[S]\nk=-\n", "S", "k", "-", 0 },
        ReadCase { "text300", "[S]\nk=" + k300 + "\n", "S", "k", std::string(254, 'x'), 0 },
        ReadCase {
            "utf8Text300", "[S]\nk=" + repeated("\xC3\xA9", 300) + "\n", "S", "k", repeated("\xC3\xA9", 254), 0 }),
    [](const ::testing::TestParamInfo<ReadCase> &testCase) { return std::string(testCase.param.name); });

// A folder that does not exist is no error: every read falls back to -1 and empty text.
TEST(ProfileStore, MissingFileReadsDefaults)
{
    TempFolder temp;
    FakeDurableFiles disk;
    classINI store(disk);
    store.Create(temp / "none/OBv10.ini");
    EXPECT_EQ(store.Data("Assistant", "SoundEffect"), -1);
    EXPECT_EQ(store.Text("StartUp", "TextToSpeak"), "");
}

} // namespace
