/*
 * Puts the logic's yes/no question through LinuxDialogs under a chosen translation and reads the
 * message box back as it appears. This lets the question text and Qt's own button captions be
 * checked for each language. The question blocks until it is answered, so a timer on the same
 * event loop finds the box, records it and clicks No.
 */
#include "platform/linux/base/LinuxDialogs.h"
#include "platform/linux/language/Translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

using namespace ombrel::linux_platform;

namespace {

struct SeenBox
{
    QString title;
    QString text;
    QStringList buttons;
};

// Asks the logic's question and reads the box as a person meets it, then answers No.
SeenBox askAndLook(const QString &language)
{
    // Held until the function returns, across the blocking question, so the box is built while
    // this language is in force.
    const Translations translations(language);
    LinuxDialogs dialogs(nullptr);
    SeenBox seen;
    QTimer look;
    // Every 20 ms the timer scans the top-level widgets; its ticks run during the askYesNo call
    // below, whose answer they supply.
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *const box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible())
                continue;
            seen.title = box->windowTitle();
            seen.text = box->text();
            for (QAbstractButton *button : box->buttons())
                seen.buttons << button->text();
            // Sorted so the check does not depend on how the style lays out the buttons, which is
            // why &Ja comes before &Nein and &No before &Yes.
            seen.buttons.sort();
            box->button(QMessageBox::No)->click();
        }
    });
    look.start();
    // False because the timer always clicks No.
    EXPECT_FALSE(dialogs.askYesNo("Are you sure, you want to reboot your system?", "Ombrel v1.0"));
    return seen;
}

} // namespace

// The box in German: the logic's question, and Qt's own buttons.
TEST(BoxInLanguage, TheQuestionAndItsButtonsAreGerman)
{
    const SeenBox german = askAndLook(QStringLiteral("de"));
    EXPECT_EQ(german.title, QStringLiteral("Ombrel v1.0"));
    EXPECT_EQ(german.text, QStringLiteral("Möchten Sie den Computer wirklich neu starten?"));
    EXPECT_EQ(german.buttons, QStringList({ QStringLiteral("&Ja"), QStringLiteral("&Nein") }));
}

TEST(BoxInLanguage, WithoutATranslationTheBoxIsAsTheLogicWroteIt)
{
    const SeenBox english = askAndLook(QString());
    EXPECT_EQ(english.text, QStringLiteral("Are you sure, you want to reboot your system?"));
    EXPECT_EQ(english.buttons, QStringList({ QStringLiteral("&No"), QStringLiteral("&Yes") }));
}
