#include "platform/linux/CommandLine.h"

#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>

namespace ombrel::linux_platform {

namespace {

constexpr int kUsageError = 2;

const char kHelp[] = "Usage: ombrel [OPTION]\n"
                     "A desktop companion that talks: a character that tells the time, watches the CD drive,\n"
                     "plays Video CDs and runs a time-of-day alarm, from an icon in the notification area.\n"
                     "\n"
                     "  -h, --help     show this help and exit\n"
                     "  -v, --version  show the version and exit\n"
                     "\n"
                     "Options are kept in ombrel/OBv10.ini under $XDG_DATA_HOME; diagnostics are switched on\n"
                     "with QT_LOGGING_RULES=\"ombrel.*.debug=true\".\n";

// Qt's own options that take a value, and those that take none; a session restart adds -session.
const char *const kQtValueOptions[] = { "platform", "platformpluginpath", "platformtheme", "plugin", "display",
    "geometry", "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "title", "name" };
const char *const kQtFlagOptions[] = { "reverse", "widgetcount", "nograb", "dograb", "sync" };

// An option's name as it was typed ("--colour" for "colour", also from "--colour=red").
QString asTyped(const QStringList &arguments, const QString &name)
{
    for (const QString &argument : arguments.mid(1)) {
        const QString typed = argument.section(QLatin1Char('='), 0, 0);
        QString bare = typed;
        while (bare.startsWith(QLatin1Char('-')))
            bare.remove(0, 1);
        if (argument.startsWith(QLatin1Char('-')) && bare == name)
            return typed;
    }
    return QLatin1Char('-') + name;
}

} // namespace

std::optional<int> handleCommandLine(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // Qt's options are single-dash words ("-platform xcb").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList { QStringLiteral("h"), QStringLiteral("help") });
    const QCommandLineOption version(QStringList { QStringLiteral("v"), QStringLiteral("version") });
    parser.addOption(help);
    parser.addOption(version);
    for (const char *name : kQtValueOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char *name : kQtFlagOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    if (!parser.parse(arguments)) {
        const QString unknown = parser.unknownOptionNames().value(0);
        if (!unknown.isEmpty())
            std::fprintf(stderr, "ombrel: unknown option '%s'\n", qUtf8Printable(asTyped(arguments, unknown)));
        else
            std::fprintf(stderr, "ombrel: %s\n", qUtf8Printable(parser.errorText()));
        std::fputs("Try 'ombrel --help' for more information.\n", stderr);
        return kUsageError;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "ombrel: unexpected argument '%s'\nTry 'ombrel --help' for more information.\n",
            qUtf8Printable(parser.positionalArguments().constFirst()));
        return kUsageError;
    }
    if (parser.isSet(help)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("ombrel %s\n", OMBREL_VERSION);
        return 0;
    }
    return std::nullopt;
}

} // namespace ombrel::linux_platform
