/*
 * Turns the raw argument list into one decision before the application starts: print help or
 * version, run a character tool, send one request to the running program, report a usage error, or
 * let startup go on. Qt's own window-system options are registered too, so the parser accepts
 * them, and argv itself is left untouched. The checks run in a fixed order: parse errors and stray
 * arguments first, then help, version, the character tools, and the service requests last. So
 * --help wins over anything else on the line. The --say text is read a second time from argv as
 * raw bytes.
 */
#include "platform/linux/CommandLine.h"

#include "platform/linux/character/CharacterTools.h"
#include "platform/linux/service/ServiceClient.h"

#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>
#include <cstring>

namespace ombrel::linux_platform {

namespace {

// Exit status for a malformed command line, kept apart from the 1 that the help text promises for
// a refused request.
constexpr int kUsageError = 2;

const char kHelp[] = "Usage: ombrel [OPTION]\n"
                     "A desktop companion that talks: a character that tells the time, watches the CD drive,\n"
                     "plays Video CDs and runs a time-of-day alarm, from an icon in the notification area.\n"
                     "\n"
                     "  -h, --help        show this help and exit\n"
                     "  -v, --version     show the version and exit\n"
                     "\n"
                     "Requests to the running Ombrel, which is started first when none runs:\n"
                     "      --say TEXT    say TEXT and show it in the speech balloon\n"
                     "      --speak-time  say the time\n"
                     "      --show        show the character\n"
                     "      --hide        hide the character\n"
                     "They exit with 0 once Ombrel has taken the request, and with 1, saying why, when it\n"
                     "cannot be handed over or is refused.\n"
                     "\n"
                     "Making characters (see \"Make your own character\" in the documentation):\n"
                     "      --make-character FOLDER   build a character from a folder of pictures and\n"
                     "                                install it, or write it to --output PATH\n"
                     "      --check-character PATH    check a character file or folder: 0 when Ombrel\n"
                     "                                would load it, else 1 and its faults\n"
                     "      --preview-character PATH  play a character file or folder in a window\n"
                     "\n"
                     "Options are kept in ombrel/OBv10.ini under $XDG_DATA_HOME; diagnostics are switched on\n"
                     "with QT_LOGGING_RULES=\"ombrel.*.debug=true\".\n"
                     "\n"
                     "Started without options, Ombrel shows its icon in the notification area and its\n"
                     "character, which greets you; no window opens. The first run switches on start at\n"
                     "login (the Startup page of the options window switches it off again). To open the\n"
                     "options window, click the icon or choose Options in its menu, or run ombrel once\n"
                     "more while it runs. To quit, choose Exit in the icon's menu or press Exit in the\n"
                     "options window; closing the options window only hides it.\n";

// Qt's own options that take a value, and those that take none; a session restart adds -session.
const char *const kQtValueOptions[] = { "platform", "platformpluginpath", "platformtheme", "plugin", "display",
    "geometry", "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "title", "name" };
const char *const kQtFlagOptions[] = { "reverse", "widgetcount", "nograb", "dograb", "sync" };

// The requests the command line hands to the running Ombrel.
struct RequestOption
{
    const char *name;
    ServiceCall call;
};
// Say is the only entry that takes a value, so the parser registers it separately. The clash check
// below walks this table in order, so "--hide --say x" is reported as "'--say' and '--hide'".
const RequestOption kRequestOptions[] = { { "say", ServiceCall::Say }, { "speak-time", ServiceCall::SpeakTime },
    { "show", ServiceCall::ShowCharacter }, { "hide", ServiceCall::HideCharacter } };

// The bytes given to --say as typed, before any conversion: text that is not UTF-8 must be refused,
// not mended. Read the way the parser reads it, the last one counting.
QByteArray typedSayText(int argc, char **argv)
{
    QByteArray text;
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        // After a bare "--" every word is positional, so no later word can be the option.
        if (std::strcmp(argument, "--") == 0)
            break;
        // Any number of leading dashes is stripped, matching the long-option reading set on the
        // parser, so "-say" and "--say" both count.
        while (*argument == '-')
            ++argument;
        // A word without a dash is a value or a positional argument, never the option itself.
        if (argument == argv[i])
            continue;
        // The separate form takes the next word and skips past it, so "--say --say" yields
        // "--say". The joined form "--say=hi" yields "hi". A later occurrence overwrites an
        // earlier one.
        if (std::strcmp(argument, "say") == 0 && i + 1 < argc)
            text = argv[++i];
        else if (std::strncmp(argument, "say=", 4) == 0)
            text = argument + 4;
    }
    // Empty when --say was not given.
    return text;
}

// An option's name as it was typed ("--colour" for "colour", also from "--colour=red").
QString asTyped(const QStringList &arguments, const QString &name)
{
    // The program name is skipped. The text before any '=' is what was typed as the option.
    for (const QString &argument : arguments.mid(1)) {
        QString typed = argument.section(QLatin1Char('='), 0, 0);
        QString bare = typed;
        while (bare.startsWith(QLatin1Char('-')))
            bare.remove(0, 1);
        // Only a word starting with a dash can be the option, so a value spelled like the name is
        // not mistaken for it.
        if (argument.startsWith(QLatin1Char('-')) && bare == name)
            return typed;
    }
    // When no typed form is found, one dash is put before the name.
    return QLatin1Char('-') + name;
}

} // namespace

std::optional<int> handleCommandLine(int argc, char **argv)
{
    // Decoded from the locale's encoding so that names and values can be compared as QStrings.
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
    // Registered on its own because it alone takes a value; the other requests are added as flags
    // in the loop below.
    const QCommandLineOption say(QStringLiteral("say"), QString(), QStringLiteral("text"));
    parser.addOption(say);
    for (const RequestOption &request : kRequestOptions) {
        if (request.call != ServiceCall::Say)
            parser.addOption(QCommandLineOption(QString::fromLatin1(request.name)));
    }
    const QCommandLineOption makeCharacter(QStringLiteral("make-character"), QString(), QStringLiteral("folder"));
    const QCommandLineOption output(QStringLiteral("output"), QString(), QStringLiteral("path"));
    const QCommandLineOption checkCharacter(QStringLiteral("check-character"), QString(), QStringLiteral("path"));
    const QCommandLineOption previewCharacter(QStringLiteral("preview-character"), QString(), QStringLiteral("path"));
    parser.addOptions({ makeCharacter, output, checkCharacter, previewCharacter });
    // Qt's options are registered only so that parse() accepts them; their values are never read
    // here.
    for (const char *name : kQtValueOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char *name : kQtFlagOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    // parse() rather than process(), so the errors are worded here and an exit status is returned
    // instead of the process being ended.
    if (!parser.parse(arguments)) {
        // Only the first unknown name is reported, with the dashes the user typed, e.g.
        // "--colour=red" gives "--colour".
        const QString unknown = parser.unknownOptionNames().value(0);
        if (!unknown.isEmpty())
            std::fprintf(stderr, "ombrel: unknown option '%s'\n", qUtf8Printable(asTyped(arguments, unknown)));
        else
            std::fprintf(stderr, "ombrel: %s\n", qUtf8Printable(parser.errorText()));
        std::fputs("Try 'ombrel --help' for more information.\n", stderr);
        return kUsageError;
    }
    // The program takes no positional arguments; only the first one is named.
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
    // --make-character comes before the other tools and requests, and it takes --output along with
    // it.
    if (parser.isSet(makeCharacter))
        return linux_platform::makeCharacter(argc, argv, parser.value(makeCharacter), parser.value(output));
    // Reaching this point with --output set means it came without --make-character.
    if (parser.isSet(output)) {
        std::fputs(
            "ombrel: '--output' goes with '--make-character'\nTry 'ombrel --help' for more information.\n", stderr);
        return kUsageError;
    }
    if (parser.isSet(checkCharacter))
        return linux_platform::checkCharacter(argc, argv, parser.value(checkCharacter));
    if (parser.isSet(previewCharacter))
        return linux_platform::previewCharacter(argc, argv, parser.value(previewCharacter));
    // At most one request may be sent per run; a second one found is an error.
    const RequestOption *asked = nullptr;
    for (const RequestOption &request : kRequestOptions) {
        if (!parser.isSet(QString::fromLatin1(request.name)))
            continue;
        if (asked) {
            std::fprintf(stderr,
                "ombrel: '--%s' and '--%s' cannot be asked at once\n"
                "Try 'ombrel --help' for more information.\n",
                asked->name, request.name);
            return kUsageError;
        }
        asked = &request;
    }
    if (asked) {
        QByteArray text = typedSayText(argc, argv);
        // Qt's own value options could have hidden the word; the parser's reading then stands.
        if (asked->call == ServiceCall::Say && QString::fromLocal8Bit(text) != parser.value(say))
            text = parser.value(say).toUtf8();
        // The request's own result becomes the exit status.
        return sendServiceRequest(asked->call, text);
    }
    // No option that ends the run was given, so normal startup goes on.
    return std::nullopt;
}

} // namespace ombrel::linux_platform
