/*
 * Checks, row by row, how the interface language is chosen from the session's locale variables and
 * which voice a character speaks in. chooseLanguage gets an environment map and the shipped
 * languages de, es and fr. voiceInLanguage gets a character's voice settings and a language.
 * PrintTo writes a failing language row as its four variables.
 */
#include "platform/linux/language/Translations.h"
#include "platform/linux/speech/VoiceLanguage.h"

#include <gtest/gtest.h>

using namespace ombrel::linux_platform;

namespace {

// One session: the values of LANGUAGE, LC_ALL, LC_MESSAGES and LANG, then the language expected,
// where an empty string means no translation.
struct ChoiceCase
{
    const char *language;
    const char *all;
    const char *messages;
    const char *lang;
    const char *expected;
};

void PrintTo(const ChoiceCase &c, std::ostream *out)
{
    *out << "LANGUAGE=" << c.language << " LC_ALL=" << c.all << " LC_MESSAGES=" << c.messages << " LANG=" << c.lang;
}

class LanguageChoice : public ::testing::TestWithParam<ChoiceCase>
{
};

TEST_P(LanguageChoice, FollowsTheSessionAsGettextDoes)
{
    const ChoiceCase &c = GetParam();
    // All four variables are always in the map; one with no value is passed as an empty string.
    const std::map<QString, QString> environment {
        { QStringLiteral("LANGUAGE"), QString::fromUtf8(c.language) },
        { QStringLiteral("LC_ALL"), QString::fromUtf8(c.all) },
        { QStringLiteral("LC_MESSAGES"), QString::fromUtf8(c.messages) },
        { QStringLiteral("LANG"), QString::fromUtf8(c.lang) },
    };
    EXPECT_EQ(chooseLanguage(environment, { QStringLiteral("de"), QStringLiteral("es"), QStringLiteral("fr") }),
        QString::fromUtf8(c.expected));
}

// With LANG=de_DE.UTF-8 alone the answer is de; LC_ALL=POSIX overrides it and gives none;
// LC_MESSAGES=fr beats LANG, and LC_ALL=es beats both. LANGUAGE=fr:de gives fr, and pt_BR:es
// passes over the unshipped pt_BR to es. LANGUAGE=de under LANG=C.UTF-8 gives none, and en_GB:de
// stops at English. en_XA is chosen even though it is not in the shipped list.
INSTANTIATE_TEST_SUITE_P(Sessions, LanguageChoice,
    ::testing::Values(ChoiceCase { "", "", "", "", "" }, ChoiceCase { "", "", "", "C", "" },
        ChoiceCase { "", "", "", "C.UTF-8", "" }, ChoiceCase { "de", "", "", "C.UTF-8", "" },
        ChoiceCase { "", "POSIX", "", "de_DE.UTF-8", "" }, ChoiceCase { "", "", "", "de_DE.UTF-8", "de" },
        ChoiceCase { "", "", "", "de_AT.UTF-8@euro", "de" }, ChoiceCase { "", "", "fr_FR.UTF-8", "de_DE.UTF-8", "fr" },
        ChoiceCase { "", "es_ES.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "es" },
        ChoiceCase { "fr:de", "", "", "de_DE.UTF-8", "fr" }, ChoiceCase { "pt_BR:es", "", "", "pt_BR.UTF-8", "es" },
        ChoiceCase { "en_GB:de", "", "", "de_DE.UTF-8", "" }, ChoiceCase { "", "", "", "en_US.UTF-8", "" },
        ChoiceCase { "", "", "", "ja_JP.UTF-8", "" }, ChoiceCase { "en_XA", "", "", "en_US.UTF-8", "en_XA" }));

TEST(LanguageChoice, ShipsGermanFrenchAndSpanish)
{
    // Only requires de, fr and es to be among the shipped languages; others may be there too.
    const QStringList shipped = shippedLanguages();
    for (const char *language : { "de", "fr", "es" })
        EXPECT_TRUE(shipped.contains(QString::fromLatin1(language))) << language;
}

// A character's own voice name, the interface language, and the voice name expected.
struct VoiceCase
{
    const char *own;
    const char *language;
    const char *expected;
};

class VoiceInLanguage : public ::testing::TestWithParam<VoiceCase>
{
};

// A character keeps its own voice only where it speaks the language; its sound stays its own.
TEST_P(VoiceInLanguage, KeepsTheCharactersVoiceOnlyWhenItSpeaksTheLanguage)
{
    // Variant f2, pitch 80, range 20 and rate 200 are the values that must come back unchanged
    // below.
    const VoiceSettings own { QString::fromLatin1(GetParam().own), QStringLiteral("f2"), 80, 20, 200 };
    const VoiceSettings spoken = voiceInLanguage(own, QString::fromLatin1(GetParam().language));
    EXPECT_EQ(spoken.name, QString::fromLatin1(GetParam().expected));
    EXPECT_EQ(spoken.variant, own.variant);
    EXPECT_EQ(spoken.pitch, own.pitch);
    EXPECT_EQ(spoken.range, own.range);
    EXPECT_EQ(spoken.rate, own.rate);
}

// With no language the character's own voice stays. A different language replaces it (en becomes
// de, en-us becomes fr). An own voice that is a regional form of the language is kept, as es-419
// for es and fr-be for fr.
INSTANTIATE_TEST_SUITE_P(Voices, VoiceInLanguage,
    ::testing::Values(VoiceCase { "en", "", "en" }, VoiceCase { "en-us", "", "en-us" }, VoiceCase { "fr", "", "fr" },
        VoiceCase { "en", "de", "de" }, VoiceCase { "en-us", "fr", "fr" }, VoiceCase { "de", "de", "de" },
        VoiceCase { "es-419", "es", "es-419" }, VoiceCase { "fr-be", "fr", "fr-be" }));

} // namespace
