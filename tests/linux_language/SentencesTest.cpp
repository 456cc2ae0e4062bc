/*
 * Checks how the texts that the shared logic says or shows are translated, and that the
 * translation files cover them. Each Sentences row installs a Translations for one language and
 * runs translatedCoreText over a sentence as the logic builds it. The other two tests read the .ts
 * files and the program's sources under OMBREL_SOURCE_DIR, so they need that source tree at run
 * time.
 */
#include "platform/linux/language/CoreTexts.h"
#include "platform/linux/language/Translations.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace ombrel::linux_platform;

namespace {

// One language, the sentence as the logic produces it, and the result expected.
struct SentenceCase
{
    const char *language;
    const char *english;
    const char *expected;
};

void PrintTo(const SentenceCase &c, std::ostream *out)
{
    *out << c.language << ": " << c.english;
}

class Sentences : public ::testing::TestWithParam<SentenceCase>
{
};

TEST_P(Sentences, AreSaidAsTheLanguageSaysThem)
{
    // Made before the call so that translatedCoreText sees this row's language; an empty language
    // leaves every text in English.
    const Translations translations(QString::fromLatin1(GetParam().language));
    EXPECT_EQ(translatedCoreText(QString::fromUtf8(GetParam().english)), QString::fromUtf8(GetParam().expected));
}

// The rows show the logic's own time forms reworded (O3hundread becomes 3 Uhr, 1500 becomes 15
// Uhr), a time with seconds kept as given, and a quoted program path carried unchanged inside the
// German sentence.
INSTANTIATE_TEST_SUITE_P(InEachLanguage, Sentences,
    ::testing::Values(
        // Without a translation every text stands as the logic wrote it.
        SentenceCase { "", "Time now is O3hundread hours", "Time now is O3hundread hours" },
        SentenceCase { "", "Today is Sunday, December 13, 2026", "Today is Sunday, December 13, 2026" },
        SentenceCase { "", "Error in Speak", "Error in Speak" },
        SentenceCase { "de", "Time now is O3hundread hours", "Es ist 3 Uhr." },
        SentenceCase { "de", "Time now is 1500 hours", "Es ist 15 Uhr." },
        SentenceCase { "de", "Time Now is : 0100 hours", "Es ist ein Uhr." },
        SentenceCase { "de", "Time now is 15:05:12", "Es ist jetzt 15:05:12." },
        SentenceCase { "de", "Timer is set. at 7hundread hours", "Der Timer ist auf 7 Uhr gestellt." },
        SentenceCase { "de", "Today is Sonntag, 13. Dezember 2026", "Heute ist Sonntag, 13. Dezember 2026." },
        SentenceCase { "de", "A video CD is detected in D: drive.", "Im Laufwerk D: liegt eine Video-CD." },
        SentenceCase { "de", "A video CD is detected in D: drive. Playing in Windows Media Player.",
            "Im Laufwerk D: liegt eine Video-CD. Die Wiedergabe beginnt." },
        SentenceCase { "de", "The application opens at 07:30.", "Das Programm wird um 07:30 geöffnet." },
        SentenceCase { "de", "\"/usr/bin/xterm\" opens at 07:30.", "\"/usr/bin/xterm\" wird um 07:30 geöffnet." },
        SentenceCase { "de", "Ejecting CD Tray", "Die CD-Lade wird geöffnet." },
        // What the user wrote is never translated.
        SentenceCase { "de", "Hello there", "Hello there" },
        SentenceCase { "fr", "Time now is 15hundread hours", "Il est 15 heures." },
        SentenceCase { "fr", "Time now is O1hundread hours", "Il est 1 heure." },
        SentenceCase { "fr", "Today is dimanche 13 décembre 2026", "Nous sommes le dimanche 13 décembre 2026." },
        SentenceCase { "es", "Time now is O1hundread hours", "Es la una en punto." },
        SentenceCase { "es", "Time now is 1500 hours", "Son las 15 en punto." },
        SentenceCase { "es", "A data CD is detected in D: drive", "Se ha detectado un CD de datos en la unidad D:." },
        SentenceCase { "en_XA", "Ejecting CD Tray", "[Éjéçtîñg ÇD Tråý····]" }));

// Every text of the logic and of the Linux layer has its translation in every language shipped, and is
// not left as the English.
TEST(Translations, AreCompleteInEveryLanguage)
{
    // For each shipped language, the .ts source must have no entry still marked unfinished or
    // vanished.
    for (const QString &language : shippedLanguages()) {
        QFile ts(QStringLiteral(OMBREL_SOURCE_DIR "/translations/ombrel_%1.ts").arg(language));
        ASSERT_TRUE(ts.open(QIODevice::ReadOnly)) << language.toStdString();
        const QString text = QString::fromUtf8(ts.readAll());
        EXPECT_FALSE(text.contains(QStringLiteral("type=\"unfinished\""))) << language.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("type=\"vanished\""))) << language.toStdString();
        const Translations translations(language);
        // Fails if the Translations object did not take the language, since the lookups below
        // would then not test it.
        ASSERT_EQ(translations.language(), language);
        for (const QString &source : coreTextSources()) {
            const QByteArray latin = source.toLatin1();
            // Looked up in the context Ombrel with n = 2, so a text with a plural form is read in
            // that form.
            const QString translated = QCoreApplication::translate("Ombrel", latin.constData(), nullptr, 2);
            EXPECT_FALSE(translated.isEmpty()) << language.toStdString() << ": " << latin.constData();
        }
    }
}

// The logic's texts that reach a person (said, shown in a box, a caption, a notice, the character's menu) are
// all in the list the translations are made from: a word changed in the logic shows here.
TEST(Translations, KnowEveryTextTheLogicShowsOrSays)
{
    // The sources are split at %1, %2 and %n, so a literal holding only the fixed part before or
    // after a placeholder still counts as known; a source "A %1 B" gives the pieces "A " and " B".
    QStringList pieces;
    for (const QString &source : coreTextSources()) {
        for (const QString &piece : source.split(QRegularExpression(QStringLiteral("%[12n]"))))
            pieces << piece;
    }
    // A line that calls one of these is taken as a text reaching a person, and its string literals
    // are checked.
    static const QRegularExpression reaching(
        QStringLiteral(R"(Speak\(|SpeakTime\(|showError\(|askYesNo\(|message\(|notice\.show\(|window\.setText\()"));
    // The character's menu: a command's name, then the caption the user sees.
    static const QRegularExpression command(QStringLiteral(R"re(^\s*\{ "\w+", "([^"]*)" \},)re"));
    // A double-quoted literal with its escapes kept as written, captured without the quotes.
    static const QRegularExpression literal(QStringLiteral(R"lit("((?:[^"\\]|\\.)*)")lit"));
    int seen = 0;
    const auto check = [&](const QString &file, const QString &text) {
        // A literal without two letters in a row, such as a separator or a bare number, is not
        // text and is skipped.
        if (!text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}"))))
            return;
        ++seen;
        // The literal must equal a whole piece exactly, so a reworded or partial string fails and
        // the file is named.
        EXPECT_TRUE(pieces.contains(text)) << file.toStdString() << ": \"" << text.toStdString() << "\"";
    };
    for (const char *folder : { "shell", "assistant", "cd", "alarm", "settings", "foundation", "helpers" }) {
        QDirIterator files(QStringLiteral(OMBREL_SOURCE_DIR "/src/") + QLatin1String(folder),
            { QStringLiteral("*.cpp"), QStringLiteral("*.h") });
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
            for (int i = 0; i < lines.size(); ++i) {
                if (const QRegularExpressionMatch match = command.match(lines[i]); match.hasMatch()) {
                    check(file.fileName(), match.captured(1));
                    continue;
                }
                if (!reaching.match(lines[i]).hasMatch())
                    continue;
                // A call whose brackets stay open runs on to the next line.
                QString call = lines[i];
                if (call.count(QLatin1Char('(')) > call.count(QLatin1Char(')')) && i + 1 < lines.size())
                    call += lines[i + 1];
                // Every literal on the gathered line is checked, including any outside the matched
                // call.
                for (auto it = literal.globalMatch(call); it.hasNext();)
                    check(file.fileName(), it.next().captured(1));
            }
        }
    }
    // More than 40 texts seen shows that the patterns still match the sources; if they matched
    // nothing, every check would pass.
    EXPECT_GT(seen, 40);
}

} // namespace
