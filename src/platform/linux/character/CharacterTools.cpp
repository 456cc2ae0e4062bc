/*
 * Command-line tools for character makers: build and install a character from a folder, check a
 * file or folder, and preview it in a window. makeCharacter and checkCharacter run under an
 * offscreen QGuiApplication, while the preview starts a full QApplication. All three share
 * readCharacter, which prints faults to standard error and returns nothing on failure, so each
 * tool exits with 1 as soon as reading fails.
 */
#include "platform/linux/character/CharacterTools.h"

#include "platform/Types.h"
#include "platform/linux/base/WindowSystem.h"
#include "platform/linux/character/CharacterPreview.h"
#include "platform/linux/characterfiles/CharacterFileReader.h"
#include "platform/linux/characterfiles/CharacterFolder.h"
#include "platform/linux/characterfiles/ShippedCharacters.h"
#include "platform/linux/settings/XdgPaths.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>
#include <optional>

namespace ombrel::linux_platform {

namespace {

// Pictures are measured with Qt's painting, which wants an application; no window is opened.
int &offscreen(int &argc)
{
    // Must be set before QGuiApplication picks its platform; calling it from the member
    // initialiser guarantees that order.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Returned by reference because QGuiApplication needs argc to stay valid for its whole life.
    return argc;
}

struct OffscreenApplication
{
    OffscreenApplication(int &argc, char **argv)
        : application(offscreen(argc), argv)
    {
    }
    QGuiApplication application;
};

// The character in a file, or built from a folder; faults printed, one line each.
std::optional<CharacterData> readCharacter(const QString &path, QByteArray *content = nullptr)
{
    const QFileInfo info(path);
    if (info.isDir()) {
        // A folder is built rather than read. All of its faults are printed before any of them
        // rejects it.
        BuiltCharacter built = buildCharacter(path);
        for (const QString &fault : built.faults)
            std::fprintf(stderr, "%s\n", qUtf8Printable(fault));
        if (!built.faults.isEmpty())
            return std::nullopt;
        // Only a built folder fills content; a character file leaves it untouched, which is why
        // makeCharacter accepts folders only.
        if (content)
            *content = built.content;
        return std::move(built.data);
    }
    try {
        return CharacterFileReader::readFile(path);
    } catch (const PlatformError &error) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(info.fileName()), error.what());
        return std::nullopt;
    }
}

QString charactersFolder()
{
    const std::string dataHome = xdgFolder("XDG_DATA_HOME", ".local/share");
    // With no data home the result is empty, which makeCharacter treats as having nowhere to
    // install.
    return dataHome.empty() ? QString() : QString::fromStdString(dataHome) + QStringLiteral("/ombrel/MSAgent/Chars");
}

// The same file name in another case would list the character twice: it is replaced instead.
QString installedPath(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    for (const QString &entry : dir.entryList(QDir::Files)) {
        // An entry that differs only in case, such as Bob.x against bob.X, is reused, so the name
        // on disk stays as it was.
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return dir.filePath(fileName);
}

} // namespace

int makeCharacter(int argc, char **argv, const QString &folder, const QString &output)
{
    OffscreenApplication application(argc, argv);
    // Checked first, so a character file is not passed on to readCharacter, where it would be read
    // instead of built.
    if (!QFileInfo(folder).isDir()) {
        std::fprintf(stderr, "%s: not a folder\n", qUtf8Printable(folder));
        return 1;
    }
    QByteArray content;
    const std::optional<CharacterData> character = readCharacter(folder, &content);
    if (!character)
        return 1;
    QString path = output;
    // An empty output means installing into the user's characters folder.
    if (path.isEmpty()) {
        const QString target = charactersFolder();
        if (target.isEmpty()) {
            std::fputs("ombrel: no home folder to install the character in\n", stderr);
            return 1;
        }
        // The shipped characters come first, as the program's first start would bring them.
        installShippedCharacters(shippedCharacterFolders(), target);
        QDir().mkpath(target);
        path = installedPath(target, characterFileName(character->name));
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file as it was.
    QSaveFile file(path);
    // A short write counts as a failure, as does a failed open or commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        std::fprintf(stderr, "%s: cannot be written: %s\n", qUtf8Printable(path), qUtf8Printable(file.errorString()));
        return 1;
    }
    // The absolute path is printed so the caller learns where an install went.
    std::printf("%s\n", qUtf8Printable(QFileInfo(path).absoluteFilePath()));
    return 0;
}

int checkCharacter(int argc, char **argv, const QString &path)
{
    OffscreenApplication application(argc, argv);
    const std::optional<CharacterData> character = readCharacter(path);
    if (!character)
        return 1;
    // Sums the frames over all animations for the summary line.
    std::size_t frames = 0;
    for (const Animation &animation : character->animations)
        frames += animation.frames.size();
    std::printf("%s: %dx%d, %zu animations, %zu frames\n", qUtf8Printable(character->name), character->width,
        character->height, character->animations.size(), frames);
    return 0;
}

int previewCharacter(int argc, char **argv, const QString &path)
{
    chooseWindowSystem();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ombrel"));
    QApplication::setDesktopFileName(QStringLiteral("ombrel"));
    const std::optional<CharacterData> character = readCharacter(path);
    if (!character)
        return 1;
    // The preview holds a reference to the character data, which stays alive in this scope until
    // exec returns.
    CharacterPreview preview(*character);
    preview.show();
    // Returns when the last window, the preview, is closed.
    return QApplication::exec();
}

} // namespace ombrel::linux_platform
