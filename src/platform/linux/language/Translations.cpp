/*
 * Picks the language to show from the session's locale variables and installs the matching
 * compiled translations from the program's resources. shippedLanguages lists what the resource
 * folder holds, chooseLanguage walks an environment map that languageEnvironment fills from the
 * process, and Translations installs Ombrel's translator, or the pseudo-translator for
 * kPseudoLanguage, together with Qt's own translator for that language. Both are removed when the
 * object is destroyed. The resources are registered before the folder is read or loaded.
 */
#include "platform/linux/language/Translations.h"

#include "platform/linux/language/PseudoTranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcessEnvironment>

// A static library's resources are registered only when asked for, from outside any namespace.
static void registerTranslationResources()
{
    // A function-local static makes Q_INIT_RESOURCE run only once, however many callers reach this
    // function.
    static const bool registered = [] {
        Q_INIT_RESOURCE(translations);
        return true;
    }();
    (void)registered;
}

namespace ombrel::linux_platform {

namespace {

// Where the build puts the compiled translations, inside the program.
constexpr const char *kTranslationsFolder = ":/ombrel/translations";

QString valueOf(const std::map<QString, QString> &environment, const char *name)
{
    const auto found = environment.find(QString::fromLatin1(name));
    // A missing variable and one set to an empty value both read as an empty string, so callers
    // treat the two alike.
    return found == environment.end() ? QString() : found->second;
}

// "de_DE.UTF-8@euro" -> "de_DE".
QString withoutCodeset(const QString &locale)
{
    // The text is cut at '@' first and then at '.', so "sr_RS@latin" gives "sr_RS" and
    // "de_DE.UTF-8" gives "de_DE".
    return locale.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0);
}

} // namespace

QStringList shippedLanguages()
{
    registerTranslationResources();
    QStringList languages;
    const QStringList files
        = QDir(QString::fromLatin1(kTranslationsFolder)).entryList({ QStringLiteral("ombrel_*.qm") });
    for (const QString &file : files)
        languages << file.mid(7, file.size() - 10);
    return languages;
}

QString chooseLanguage(const std::map<QString, QString> &environment, const QStringList &available)
{
    QString messages;
    for (const char *name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        messages = valueOf(environment, name);
        if (!messages.isEmpty())
            break;
    }
    messages = withoutCodeset(messages);
    // C and POSIX mean untranslated, whatever LANGUAGE lists.
    if (messages.isEmpty() || messages == QLatin1String("C") || messages == QLatin1String("POSIX"))
        return QString();
    QStringList wanted = valueOf(environment, "LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // The messages locale comes after every LANGUAGE entry, so it is the last choice. Example:
    // with LANGUAGE="fr_CA:de", LANG=de_DE.UTF-8 and fr and de available, fr_CA is not covered but
    // its language fr is, so the result is "fr".
    wanted << messages;
    for (const QString &entry : wanted) {
        QString locale = withoutCodeset(entry);
        if (locale == QLatin1String(kPseudoLanguage))
            return locale;
        QString language = locale.section(QLatin1Char('_'), 0, 0);
        // An English entry ends the search with English, even when a later entry has a
        // translation.
        if (language == QLatin1String("en"))
            return QString();
        if (available.contains(locale))
            return locale;
        if (available.contains(language))
            return language;
    }
    return QString();
}

std::map<QString, QString> languageEnvironment()
{
    const QProcessEnvironment session = QProcessEnvironment::systemEnvironment();
    std::map<QString, QString> environment;
    for (const char *name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" })
        environment[QString::fromLatin1(name)] = session.value(QString::fromLatin1(name));
    return environment;
}

Translations::Translations(const QString &language)
{
    if (language.isEmpty())
        return;
    registerTranslationResources();
    if (language == QLatin1String(kPseudoLanguage)) {
        m_own = std::make_unique<PseudoTranslator>();
    } else {
        m_own = std::make_unique<QTranslator>();
        // If loading fails, nothing is installed and m_language stays empty, so language() reports
        // English.
        if (!m_own->load(QStringLiteral("ombrel_") + language, QString::fromLatin1(kTranslationsFolder))) {
            m_own.reset();
            return;
        }
        // Qt's own texts: standard buttons, the file dialog.
        m_qt = std::make_unique<QTranslator>();
        // Qt's catalogue is optional, and when it is missing only it is dropped. It is installed
        // before Ombrel's own translator, and Qt asks the most recently installed translator
        // first.
        if (m_qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(m_qt.get());
        else
            m_qt.reset();
    }
    QCoreApplication::installTranslator(m_own.get());
    // This is set only once Ombrel's translator is actually installed.
    m_language = language;
}

Translations::~Translations()
{
    // The translators are removed here, before the unique_ptr members delete them, so the
    // application never keeps a pointer to a translator that no longer exists.
    if (m_own)
        QCoreApplication::removeTranslator(m_own.get());
    if (m_qt)
        QCoreApplication::removeTranslator(m_qt.get());
}

} // namespace ombrel::linux_platform
