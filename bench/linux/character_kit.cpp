// Characters made from pictures. (1) What `--make-character` does, on a folder of 200 PNG frames of 256 x 256:
// the time to read, check and write the character, and the file's size. (2) Loading the largest bitmap character
// the limits allow (24 frames of 1024 x 1024, 24 Mi pixels) and switching to it from a shipped one: how long the
// load call holds the event loop's thread (loading runs there), its own processor time, the time until the first
// picture is on screen, and the memory the process grew by. Run with QT_QPA_PLATFORM=offscreen or under a display.
#include "CharacterOnScreen.h"
#include "platform/linux/character/LinuxCharacterControl.h"
#include "platform/linux/character/LoadedCharacter.h"
#include "platform/linux/characterfiles/CharacterFolder.h"
#include "platform/linux/characterfiles/ShippedCharacters.h"
#include "platform/linux/stage/CharacterWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

using namespace ombrel::linux_platform;

namespace {

double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The process's resident memory in KiB.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// A drawn frame, as a maker's would be: flat colours, outlines, a moving part; transparent around.
QImage frame(int side, int index)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 40, 60), side / 40.0));
    painter.setBrush(QColor::fromHsv((index * 7) % 360, 160, 230));
    painter.drawEllipse(QRectF(side * 0.15, side * 0.2, side * 0.7, side * 0.7));
    painter.setBrush(Qt::white);
    const double look = (index % 10) / 10.0 * side * 0.05;
    painter.drawEllipse(QRectF(side * 0.33 + look, side * 0.4, side * 0.12, side * 0.15));
    painter.drawEllipse(QRectF(side * 0.55 + look, side * 0.4, side * 0.12, side * 0.15));
    painter.drawArc(QRectF(side * 0.35, side * 0.55, side * 0.3, side * 0.15 + index % 5), 200 * 16, 140 * 16);
    return image;
}

void writeFolder(const QString &root, int animations, int frames, int side)
{
    for (int a = 0; a < animations; ++a) {
        const QString folder = root + (a == 0 ? QStringLiteral("/RestPose") : QStringLiteral("/Anim%1").arg(a));
        QDir().mkpath(folder);
        for (int f = 0; f < frames; ++f)
            frame(side, a * frames + f).save(folder + QStringLiteral("/%1.png").arg(f + 1), "png");
    }
}

bool waitForPicture(const std::string &id, int deadlineMs)
{
    const CharacterWindow &window = ombrel::test::characterWindow(id);
    QElapsedTimer clock;
    clock.start();
    while (!window.currentFrame()) {
        if (clock.elapsed() > deadlineMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void make200()
{
    const QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/Kit");
    writeFolder(root, 10, 20, 256);
    QElapsedTimer clock;
    clock.start();
    const double cpu = threadCpuMs();
    const BuiltCharacter built = buildCharacter(root);
    QFile out(dir.path() + QStringLiteral("/Kit.ACS"));
    out.open(QIODevice::WriteOnly);
    out.write(built.content);
    out.close();
    std::printf("make 200 frames of 256x256: %lld ms (thread %.0f ms), %s, file %.1f MiB\n",
        static_cast<long long>(clock.elapsed()), threadCpuMs() - cpu,
        built.faults.isEmpty() ? "accepted" : qUtf8Printable(built.faults.first()),
        double(built.content.size()) / (1024.0 * 1024.0));
}

void largest()
{
    const QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/Largest");
    writeFolder(root, 4, 6, 1024);
    const BuiltCharacter built = buildCharacter(root);
    if (!built.faults.isEmpty()) {
        std::printf("largest: refused: %s\n", qUtf8Printable(built.faults.first()));
        return;
    }
    const QString chars = dir.path() + QStringLiteral("/Chars");
    // Made first, so that it brings the shipped characters into the empty folder.
    LinuxCharacterControl control(chars, shippedCharacterFolders());
    QFile out(chars + QStringLiteral("/Largest.ACS"));
    out.open(QIODevice::WriteOnly);
    out.write(built.content);
    out.close();
    std::printf("largest: 24 frames of 1024x1024, file %.1f MiB\n", double(built.content.size()) / (1024.0 * 1024.0));

    control.load("c", "Pip.ACS");
    control.show("c");
    waitForPicture("c", 10000);
    const long before = residentKiB();
    QElapsedTimer clock;
    clock.start();
    const double cpu = threadCpuMs();
    control.unload("c");
    control.load("c", "Largest.ACS");
    const qint64 loadMs = clock.elapsed();
    const double loadCpu = threadCpuMs() - cpu;
    control.show("c");
    const bool shown = waitForPicture("c", 30000);
    std::printf("switch Pip -> largest: load call (event loop held) %lld ms, thread %.0f ms; first picture %s at %lld "
                "ms; memory +%ld KiB\n",
        static_cast<long long>(loadMs), loadCpu, shown ? "shown" : "NOT shown", static_cast<long long>(clock.elapsed()),
        residentKiB() - before);
    // Every animation once: its frames drawn on the drawing thread, kept within the budget.
    const CharacterWindow &window = ombrel::test::characterWindow("c");
    clock.restart();
    for (const Animation &animation : window.character().animations) {
        control.play("c", animation.name.toStdString());
        ombrel::test::markEnd(control, "c");
        QElapsedTimer wait;
        wait.start();
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        while (control.sentencesWaiting("c") > 0 && wait.elapsed() < 20000);
    }
    std::printf("largest: every animation played in %lld ms; drawn pictures kept %.1f MiB; memory +%ld KiB\n",
        static_cast<long long>(clock.elapsed()), double(window.drawnBytes()) / (1024.0 * 1024.0),
        residentKiB() - before);
    clock.restart();
    control.unload("c");
    control.load("c", "Pip.ACS");
    std::printf("switch largest -> Pip: load call %lld ms\n", static_cast<long long>(clock.elapsed()));
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    QApplication application(argc, argv);
    make200();
    largest();
    return 0;
}
