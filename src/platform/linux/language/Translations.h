#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <map>
#include <memory>

namespace ombrel::linux_platform {

// The pseudo-language: every text lengthened by about 40% and marked, so that a text that never passes
// through a translation, or one that no longer fits, shows.
inline constexpr const char *kPseudoLanguage = "en_XA";

// The languages Ombrel has translations for, as "de", "fr", ... (English, the source, is not among them).
QStringList shippedLanguages();

// The language to show, read as gettext does: the messages locale (LC_ALL, LC_MESSAGES, then LANG) and,
// unless that is C or POSIX, the LANGUAGE list before it; the first that is English or that a translation
// covers wins. Empty for English.
QString chooseLanguage(const std::map<QString, QString> &environment, const QStringList &available);

// The session's own environment, for chooseLanguage.
std::map<QString, QString> languageEnvironment();

// Installs the translations of one language into the application for as long as it lives: Ombrel's own and
// Qt's (standard buttons, the file dialog). Nothing for English.
class Translations final
{
public:
    explicit Translations(const QString &language);
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

    // The language installed, empty for English.
    QString language() const { return m_language; }

private:
    QString m_language;
    std::unique_ptr<QTranslator> m_own;
    std::unique_ptr<QTranslator> m_qt;
};

} // namespace ombrel::linux_platform
