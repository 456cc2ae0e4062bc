#include "platform/linux/language/Translations.h"
#include "platform/linux/windows/CaptionRoom.h"
#include "platform/linux/windows/LinuxOptionsWindow.h"
#include "platform/linux/windows/MainWindowWidget.h"
#include "platform/linux/windows/OptionsTabs.h"
#include "support/MnemonicLetters.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace ombrel;
using namespace ombrel::linux_platform;

namespace {

// A caption a person reads in the options window: the widget that shows it and the text.
struct Caption
{
    QWidget *widget;
    QString text;
};

std::vector<Caption> captions(LinuxOptionsWindow &window)
{
    std::vector<Caption> found;
    for (QWidget *widget : window.widget().findChildren<QWidget *>()) {
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            found.push_back({ widget, button->text() });
        else if (auto *label = qobject_cast<QLabel *>(widget); label && !label->text().isEmpty())
            found.push_back({ widget, label->text() });
        else if (auto *box = qobject_cast<QGroupBox *>(widget); box && !box->title().isEmpty())
            found.push_back({ widget, box->title() });
    }
    return found;
}

// The text as a screen reader names it: without the mnemonic's mark.
QString plain(const QString &text)
{
    QString without = text;
    return without.remove(QLatin1Char('&'));
}

// What of a caption does not fit: its widget narrower than the text wants, or reaching past its parent.
std::vector<std::string> unfitting(LinuxOptionsWindow &window)
{
    std::vector<std::string> problems;
    for (const Caption &caption : captions(window)) {
        QWidget *const widget = caption.widget;
        // The tab row's scroll buttons, never shown.
        if (widget->isHidden() && caption.text.isEmpty())
            continue;
        const std::string name = widget->objectName().toStdString() + " \"" + caption.text.toStdString() + "\"";
        int wanted = widget->sizeHint().width();
        // A button's text, not the least width a style gives every button.
        if (auto *button = qobject_cast<QPushButton *>(widget))
            wanted = button->fontMetrics().horizontalAdvance(plain(button->text())) + 6;
        if (auto *box = qobject_cast<QGroupBox *>(widget))
            wanted = box->fontMetrics().horizontalAdvance(box->title()) + 16;
        auto *const label = qobject_cast<QLabel *>(widget);
        if (label && label->wordWrap()) {
            if (label->heightForWidth(widget->width()) > widget->height())
                problems.push_back(name + " is cut off below");
        } else if (wanted > widget->width()) {
            problems.push_back(
                name + " wants " + std::to_string(wanted) + " px, has " + std::to_string(widget->width()));
        }
        const QWidget *parent = widget->parentWidget();
        if (parent && !parent->rect().contains(widget->geometry()))
            problems.push_back(name + " reaches out of " + parent->objectName().toStdString());
    }
    QTabBar *const tabs = window.widget().findChild<QTabBar *>();
    for (int i = 0; tabs && i < tabs->count(); ++i) {
        if (tabs->tabRect(i).width() < tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)))
            problems.push_back("tab \"" + tabs->tabText(i).toStdString() + "\" is cut off");
        if (!tabs->rect().contains(tabs->tabRect(i)))
            problems.push_back("tab \"" + tabs->tabText(i).toStdString() + "\" reaches out of the row");
    }
    return problems;
}

} // namespace

TEST(WindowInLanguage, EnglishIsTheDesignsOwnAndFits)
{
    const Translations none { QString() };
    LinuxOptionsWindow window;
    EXPECT_EQ(window.widget().windowTitle(), QStringLiteral("Ombrel v1.0"));
    EXPECT_EQ(qobject_cast<QAbstractButton *>(window.control(Control::chkShowAssistant))->text(),
        QStringLiteral("Show &Assistant"));
    EXPECT_EQ(qobject_cast<QAbstractButton *>(window.control(Control::chkEnableTimer))->text(),
        QStringLiteral("Click Here To Enable Timer"));
    EXPECT_EQ(window.widget().findChild<QTabBar *>()->tabText(3), QStringLiteral(" Talk It"));
    // The English layout is the one measured in twips, not widened.
    EXPECT_EQ(wideningForCaptions(window.widget()), 1.0);
    EXPECT_EQ(unfitting(window), std::vector<std::string>());
}

TEST(WindowInLanguage, GermanCaptionsAreGermanAndFit)
{
    const Translations german(QStringLiteral("de"));
    ASSERT_EQ(german.language(), QStringLiteral("de"));
    LinuxOptionsWindow window;
    const auto text
        = [&](Control control) { return plain(qobject_cast<QAbstractButton *>(window.control(control))->text()); };
    EXPECT_EQ(text(Control::chkShowAssistant), QStringLiteral("Assistent zeigen"));
    EXPECT_EQ(text(Control::cmdSpeakTime), QStringLiteral("Uhrzeit jetzt ansagen"));
    EXPECT_EQ(text(Control::chkEnableTimer), QStringLiteral("Hier klicken, um den Timer einzuschalten"));
    EXPECT_EQ(qobject_cast<QLabel *>(window.control(Control::lblVCDPlayStatus))->text(),
        QStringLiteral("Status: Kein CD-Laufwerk gefunden"));
    EXPECT_EQ(window.widget().findChild<QTabBar *>()->tabText(4), QStringLiteral("Timer"));
    EXPECT_EQ(window.widget().findChild<QTabBar *>()->tabText(2), QStringLiteral("Video-CD"));
    // What the logic sets later comes in German too; what the user typed stays as typed.
    window.setText(Control::chkEnableTimer, "Click Here To Disable Timer");
    EXPECT_EQ(text(Control::chkEnableTimer), QStringLiteral("Hier klicken, um den Timer auszuschalten"));
    window.setText(Control::lblVCDPlayStatus, "Status : Video CD is inserted in D: drive.");
    EXPECT_EQ(qobject_cast<QLabel *>(window.control(Control::lblVCDPlayStatus))->text(),
        QStringLiteral("Status: Video-CD im Laufwerk D:."));
    window.setText(Control::txtStartup, "Click Here To Disable Timer");
    EXPECT_EQ(qobject_cast<QLineEdit *>(window.control(Control::txtStartup))->text(),
        QStringLiteral("Click Here To Disable Timer"));
    EXPECT_EQ(unfitting(window), std::vector<std::string>());
}

// Every caption in the pseudo-language is marked (else it never passes through a translation) and, 40%
// longer, still fits.
TEST(WindowInLanguage, PseudoLanguageMarksEveryCaptionAndEachFits)
{
    const Translations pseudo(QString::fromLatin1(kPseudoLanguage));
    ASSERT_EQ(pseudo.language(), QString::fromLatin1(kPseudoLanguage));
    LinuxOptionsWindow window;
    window.setText(Control::chkEnableTimer, "Click Here To Disable Timer");
    int marked = 0;
    for (const Caption &caption : captions(window)) {
        // Values, not texts: the clock, the alarm's time.
        if (!caption.text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}"))))
            continue;
        EXPECT_TRUE(caption.text.startsWith(QLatin1Char('[')) && caption.text.endsWith(QLatin1Char(']')))
            << caption.widget->objectName().toStdString() << " \"" << caption.text.toStdString() << "\"";
        ++marked;
    }
    EXPECT_GT(marked, 25);
    QTabBar *const tabs = window.widget().findChild<QTabBar *>();
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_TRUE(tabs->tabText(i).startsWith(QLatin1Char('['))) << tabs->tabText(i).toStdString();
    EXPECT_EQ(unfitting(window), std::vector<std::string>());
}

// In each language the keyboard reaches every check box, option button and captioned field by a letter of
// that language's words, one control a letter on each page.
TEST(WindowInLanguage, EveryLanguageMarksALetterOfEachControlsOwnWords)
{
    for (const char *language : { "de", "fr", "es" }) {
        SCOPED_TRACE(language);
        const Translations translations { QString::fromLatin1(language) };
        ASSERT_EQ(translations.language(), QString::fromLatin1(language));
        LinuxOptionsWindow window;
        EXPECT_EQ(test::mnemonicProblems(window.widget()), std::vector<std::string>());
        const QString sound = qobject_cast<QAbstractButton *>(window.control(Control::chkSoundEffect))->text();
        EXPECT_TRUE(sound.contains(QLatin1Char('&'))) << sound.toStdString();
        EXPECT_NE(plain(sound), QStringLiteral("Enable Sound Effect"));
    }
}
