// Feeds arbitrary text to the character file reader. A file it accepts must keep the promises the rest of the
// program relies on: a rest pose, sizes and durations in range, jumps to frames that exist, sounds that are
// defined; and its rest pose drawn small gives an outline inside the picture.
#include "platform/Types.h"
#include "platform/linux/characterfiles/CharacterFileReader.h"
#include "platform/linux/stage/FrameRenderer.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace ombrel;
using namespace ombrel::linux_platform;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Text in pictures is laid out with the fonts of a display-less application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    CharacterData character;
    try {
        character = CharacterFileReader::read(content);
    } catch (const PlatformError &) {
        return 0;
    }
    require(!character.name.isEmpty() && character.name.size() <= 64);
    require(character.width >= 16 && character.width <= 1024 && character.height >= 16 && character.height <= 1024);
    const Animation *rest = character.animation(kRestPose);
    require(rest && !rest->frames.empty());
    for (const Animation &animation : character.animations) {
        require(!animation.frames.empty());
        for (const Frame &frame : animation.frames) {
            require(frame.durationMs >= 10 && frame.durationMs <= 60000);
            require(frame.next == Frame::kRest || (frame.next >= 0 && frame.next < int(animation.frames.size())));
            require(frame.sound.isEmpty() || character.sound(frame.sound));
        }
    }
    const QSize small(std::max(1, character.width / 8), std::max(1, character.height / 8));
    const QImage picture = FrameRenderer::draw(rest->frames.front().svg, small * 2);
    const QRegion outline = FrameRenderer::outlineOf(picture, small);
    require(QRect(QPoint(0, 0), small).contains(outline.boundingRect()) || outline.isEmpty());
    require(outline.rectCount() <= FrameRenderer::kMaxOutlineRects);
    return 0;
}
