/*
 * Checks that a sentence a character speaks is said by a voice in the chosen language and shown in
 * its balloon. speakTheHour loads a small character from a temporary folder and speaks the clock's
 * hour markup. It records the voice name and balloon text once the balloon appears, then waits for
 * the queue to empty. The German test also synthesises a sentence directly to show the German
 * voice sounds different from the default one.
 */
#include "CharacterOnScreen.h"
#include "CharacterTestSupport.h"
#include "platform/linux/character/LinuxCharacterControl.h"
#include "platform/linux/character/LoadedCharacter.h"
#include "platform/linux/language/Translations.h"
#include "platform/linux/stage/CharacterWindow.h"
#include "platform/linux/stage/SpeechBalloon.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace ombrel;
using namespace ombrel::linux_platform;

namespace {

constexpr int kDeadlineMs = 15000;

struct Spoken
{
    QString voice;
    QString balloon;
};

// The sentence the clock's full hour makes, as the logic passes it, said by a character loaded in the language.
Spoken speakTheHour(const QString &language)
{
    // Kept alive for the whole call, so the load, the speech and the balloon all run under the
    // chosen language.
    const Translations translations(language);
    test::CharactersFolder folder;
    folder.write(QStringLiteral("cube.acs"), test::smallCharacterFile());
    LinuxCharacterControl control { folder.path(), QString() };
    // The file is written in lower case but loaded by an upper-case name.
    control.load("CharId", "CUBE.ACS");
    const SpeechBalloon &balloon = test::speechBalloon("CharId");
    control.show("CharId");
    // The map holds a spoken part and a written part. Untranslated, the balloon shows the written
    // part "Time Now is : 1500 hours".
    control.speak("CharId", R"(\map="Time now is 15hundread hours"="Time Now is : 1500 hours"\)");
    EXPECT_TRUE(QTest::qWaitFor([&] { return balloon.isVisible(); }, kDeadlineMs));
    // Both values are taken as soon as the balloon shows, before the sentence has finished.
    Spoken spoken { test::characterWindow("CharId").character().voice.name, balloon.text() };
    // Draining the queue lets the sentence end before the control and the folder go out of scope.
    EXPECT_TRUE(QTest::qWaitFor([&] { return control.sentencesWaiting("CharId") == 0; }, kDeadlineMs));
    return spoken;
}

} // namespace

TEST(SpeechInLanguage, TheHourIsSaidAndShownInGermanByAGermanVoice)
{
    const Spoken german = speakTheHour(QStringLiteral("de"));
    EXPECT_EQ(german.voice, QStringLiteral("de"));
    EXPECT_EQ(german.balloon, QStringLiteral("Es ist 15 Uhr."));
    // The German voice is there to be heard: it sounds other than the English one.
    SpeechSynthesizer voice;
    ASSERT_TRUE(voice.hasVoice()) << "espeak-ng voice data missing";
    const QString sentence = QStringLiteral("Es ist 15 Uhr.");
    VoiceSettings inGerman;
    inGerman.name = QStringLiteral("de");
    const Utterance heard = voice.synthesize(sentence, inGerman);
    EXPECT_GT(heard.durationMs, 0);
    // The default VoiceSettings synthesis must give different samples, so the German voice data is
    // really in use.
    EXPECT_TRUE(heard.pcm != voice.synthesize(sentence, VoiceSettings {}).pcm);
}

TEST(SpeechInLanguage, WithoutATranslationTheHourStaysAsTheLogicWroteIt)
{
    // An empty language gives the "en" voice and shows the written part unchanged.
    const Spoken english = speakTheHour(QString());
    EXPECT_EQ(english.voice, QStringLiteral("en"));
    EXPECT_EQ(english.balloon, QStringLiteral("Time Now is : 1500 hours"));
}
