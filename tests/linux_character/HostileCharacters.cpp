#include "HostileCharacters.h"

#include "platform/linux/characterfiles/EmbeddedSvgCheck.h"

namespace ombrel::test {

namespace {

constexpr int kSmall = 184;

// A character whose rest pose is the given pictures, one frame each, 100 ms apiece.
QByteArray restPoseOf(int size, const std::vector<QByteArray> &bodies)
{
    QByteArray file = characterHeader(size);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        // An animation holds at most 512 frames.
        if (i % 512 == 0)
            file += i == 0 ? "animation RestPose\n" : "animation More" + QByteArray::number(int(i / 512)) + "\n";
        file += "frame 100\n" + pictureOpening(size) + bodies[i] + "\n</svg>\n";
    }
    return file;
}

// One path of 1360 cubic curves whose control points lie near a hundred thousand units away, drawn 5000 wide:
// each such picture took the event loop's thread 30 s.
QByteArray farCurve()
{
    QByteArray path = "M92 92";
    for (int i = 0; i < 1360; ++i) {
        const int sign = i % 2 ? 1 : -1;
        path += " C" + QByteArray::number(sign * 100000) + " " + QByteArray::number(-sign * 99000) + " "
            + QByteArray::number(-sign * 98000) + " " + QByteArray::number(sign * 97000) + " "
            + QByteArray::number(i % kSmall) + " " + QByteArray::number((i * 7) % kSmall);
    }
    return "<path d=\"" + path + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"5000\"/>";
}

// A line through 4090 points at 1e30: 200 of them alone kept the thread 11.7 s.
QByteArray farPolyline()
{
    QByteArray points;
    for (int i = 0; i < 4090; ++i)
        points += QByteArray::number(((i * 7919) % 200 - 100) * 1e28) + ","
            + QByteArray::number(((i * 104729) % 200 - 100) * 1e28) + " ";
    return restPoseOf(
        kSmall, { "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"3\"/>" });
}

// Shapes that stay near the picture until their outline, their text or a transform takes them far away.
QByteArray wideOutline()
{
    return restPoseOf(
        kSmall, { "<circle cx=\"92\" cy=\"92\" r=\"20\" fill=\"none\" stroke=\"#000\" stroke-width=\"5000\"/>" });
}

QByteArray longMiter()
{
    return restPoseOf(kSmall,
        { "<path d=\"M10 10L170 12L10 14\" fill=\"none\" stroke=\"#000\" stroke-width=\"4\" "
          "stroke-miterlimit=\"100000\"/>" });
}

QByteArray hugeText()
{
    return restPoseOf(kSmall, { "<text x=\"10\" y=\"90\" font-size=\"100000\">Hi</text>" });
}

QByteArray scaledFarAway()
{
    return restPoseOf(kSmall,
        { "<g transform=\"scale(1000)\"><rect x=\"0\" y=\"0\" width=\"90\" height=\"90\" fill=\"#123\"/></g>" });
}

// Pictures of a style sheet of 250 rules over 1850 elements: Qt matches every element against every rule.
QByteArray styleSheets()
{
    const QByteArray body = "<style>" + QByteArray("rect{fill:#123}\n").repeated(250) + "</style>"
        + QByteArray("<rect width=\"9\" height=\"9\"/>").repeated(1850);
    return restPoseOf(kSmall, std::vector<QByteArray>(16, body));
}

// One element of sixty thousand attributes: the XML reader compares each with every other.
QByteArray manyAttributes()
{
    QByteArray element = "<rect width=\"9\" height=\"9\"";
    for (int i = 0; element.size() < 500 * 1024; ++i)
        element += " a" + QByteArray::number(i) + "=\"1\"";
    return restPoseOf(kSmall, { element + "/>" });
}

// Pictures of one element with a style of fifty thousand declarations each.
QByteArray longStyles(int pictures)
{
    const QByteArray body
        = "<rect width=\"9\" height=\"9\" style=\"" + QByteArray("fill:red;").repeated(500 * 1024 / 9) + "\"/>";
    return restPoseOf(kSmall, std::vector<QByteArray>(pictures, body));
}

// Pictures of 1990 empty groups each.
QByteArray emptyGroups(int pictures)
{
    return restPoseOf(kSmall, std::vector<QByteArray>(pictures, QByteArray("<g/>").repeated(1990)));
}

// Pictures of 3700 characters of text each, in a hundred lines of small print.
QByteArray muchText(int pictures)
{
    QByteArray body;
    for (int line = 0; line < 100; ++line)
        body += "<text x=\"2\" y=\"" + QByteArray::number(2 + line * 1.8) + "\" font-size=\"1.5\">"
            + QByteArray("words ").repeated(6) + "word</text>";
    return restPoseOf(kSmall, std::vector<QByteArray>(pictures, body));
}

// Pictures of 8000 path numbers each, one digit apiece.
QByteArray manyPathNumbers(int pictures)
{
    const QByteArray points = QByteArray("1 2 ").repeated(4000);
    return restPoseOf(
        kSmall, std::vector<QByteArray>(pictures, "<polyline points=\"" + points + "\" stroke=\"#000\"/>"));
}

// A gradient whose stripes repeat a hundred times across the picture, from see-through to opaque, so that
// every pixel is worked out and the outline is a field of stripes.
constexpr const char *kRepeatingGradient
    = "<defs><linearGradient id=\"g\" x1=\"0\" x2=\"0.01\" y2=\"0.003\" spreadMethod=\"repeat\">"
      "<stop offset=\"0\" stop-color=\"#f80\" stop-opacity=\"0\"/><stop offset=\"1\" stop-color=\"#08f\"/>"
      "</linearGradient><rect id=\"r\" width=\"1024\" height=\"1024\" fill=\"url(#g)\"/></defs>";

// A loop of quick frames of the largest size, each drawing the whole-window rectangle this many times.
QByteArray wholeWindowFills(int frames, int fills)
{
    QByteArray file = characterHeader(1024) + "animation RestPose\n";
    for (int i = 0; i < frames; ++i) {
        file += "frame 10" + QByteArray(i == frames - 1 ? " next=loop" : "") + "\n" + pictureOpening(1024)
            + kRepeatingGradient;
        for (int use = 0; use < fills; ++use)
            file += "<use href=\"#r\" x=\"" + QByteArray::number(use % 3) + "\"/>";
        file += "\n</svg>\n";
    }
    return file;
}

// Frames that stay cheap but one, which draws a thick outline round the window many times over.
QByteArray oneCostlyOutline()
{
    QByteArray file = characterHeader(1024) + "animation RestPose\n";
    for (int i = 0; i < 4; ++i) {
        file += "frame 100\n" + pictureOpening(1024);
        const int circles = i == 2 ? 120 : 1;
        for (int c = 0; c < circles; ++c)
            file += "<circle cx=\"512\" cy=\"512\" r=\"" + QByteArray::number(400 + c)
                + "\" fill=\"none\" "
                  "stroke=\"#000\" stroke-width=\"200\"/>";
        file += "\n</svg>\n";
    }
    return file;
}

// A cheap rest pose and a wave whose second frame is forty discs over the whole window, each a radial gradient.
QByteArray radialWave()
{
    QByteArray file = characterHeader(1024) + "animation RestPose\nframe 100\n" + pictureOpening(1024)
        + "<circle cx=\"512\" cy=\"512\" r=\"300\" fill=\"#123\"/>\n</svg>\nanimation Wave\n";
    for (int i = 0; i < 3; ++i) {
        file += "frame 50\n" + pictureOpening(1024)
            + "<defs><radialGradient id=\"d\" r=\"0.02\" spreadMethod=\"reflect\"><stop offset=\"0\" "
              "stop-color=\"#fff\"/><stop offset=\"1\" stop-color=\"#000\" stop-opacity=\"0.3\"/>"
              "</radialGradient></defs>";
        for (int disc = 0; disc < (i == 1 ? 40 : 2); ++disc)
            file += "<circle cx=\"512\" cy=\"512\" r=\"" + QByteArray::number(724 - disc) + "\" fill=\"url(#d)\"/>";
        file += "\n</svg>\n";
    }
    return file;
}

} // namespace

const std::vector<CostlyFill> &costlyFills()
{
    static const std::vector<CostlyFill> fills {
        // As it was found: 16 KB, eight quick frames of the whole window filled with a repeating gradient.
        { "repeatingGradients", wholeWindowFills(8, 90), "animation RestPose, frame 0" },
        { "oneCostlyOutline", oneCostlyOutline(), "animation RestPose, frame 2" },
        { "radialWave", radialWave(), "animation Wave, frame 1" },
    };
    return fills;
}

QByteArray costliestAcceptedFill()
{
    // Each use of the rectangle fills the window with a gradient, which counts six times.
    const int fills = int(linux_platform::kMaxSvgFillPixels / (1024 * 1024) / 6);
    return wholeWindowFills(8, fills);
}

QByteArray mostFramesAccepted()
{
    QByteArray file = characterHeader(1024);
    for (int i = 0; i < 2048; ++i) {
        if (i % 512 == 0)
            file += i == 0 ? "animation RestPose\n" : "animation More" + QByteArray::number(i / 512) + "\n";
        file += "frame 10\n" + pictureOpening(1024) + "<circle cx=\"512\" cy=\"512\" r=\""
            + QByteArray::number(100 + i % 400) + "\" fill=\"#"
            + QByteArray::number(0x102030 + i * 97, 16).right(6).rightJustified(6, '0') + "\"/>\n</svg>\n";
    }
    return file;
}

QByteArray characterHeader(int size)
{
    return "ombrel-character 1\nname Heavy\nsize " + QByteArray::number(size) + " " + QByteArray::number(size) + "\n";
}

QByteArray pictureOpening(int size)
{
    const QByteArray s = QByteArray::number(size);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + s + " " + s + "\" width=\"" + s + "\" height=\""
        + s + "\">\n";
}

const std::vector<HostileCharacter> &refusedHostileCharacters()
{
    static const std::vector<HostileCharacter> characters {
        // As they were found: frozen for 30 s a frame, for minutes, and 15 s while loading.
        { "fortyFarCurves", [] { return restPoseOf(kSmall, std::vector<QByteArray>(40, farCurve())); } },
        { "farPolyline", farPolyline },
        { "emptyGroupsIn2048Frames", [] { return emptyGroups(2048); } },
        // Each within the size a file may have, past one other limit.
        { "farCurve", [] { return restPoseOf(kSmall, { farCurve() }); } },
        { "wideOutline", wideOutline },
        { "longMiter", longMiter },
        { "hugeText", hugeText },
        { "scaledFarAway", scaledFarAway },
        { "styleSheets", styleSheets },
        { "manyAttributes", manyAttributes },
        { "longStyles", [] { return longStyles(2); } },
        { "emptyGroups", [] { return emptyGroups(128); } },
        { "muchText", [] { return muchText(8); } },
        { "manyPathNumbers", [] { return manyPathNumbers(24); } },
    };
    return characters;
}

QByteArray largestAcceptedFile()
{
    constexpr int kPictures = 9;
    constexpr int kShapes = 16384 / kPictures - 5;
    QByteArray body = "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#f80\"/>"
                      "<stop offset=\"1\" stop-color=\"#08f\"/></linearGradient></defs>";
    for (int i = 0; i < kShapes; ++i)
        body += "<circle cx=\"" + QByteArray::number(20 + i % 140) + "\" cy=\"" + QByteArray::number(20 + i % 130)
            + "\" r=\"" + QByteArray::number(4 + i % 30) + "\" fill=\"url(#g)\"/>";
    return restPoseOf(kSmall, std::vector<QByteArray>(kPictures, body));
}

QByteArray heaviestAcceptedDrawing()
{
    constexpr int kSize = 1024;
    const int numbers = int(linux_platform::kMaxSvgDrawingPixels / (kSize * kSize)) * 2 - 4;
    QByteArray path = "M0 0";
    for (int i = 0; i < numbers / 2 - 1; ++i)
        path += (i % 2 ? " L0 " : " L1024 ") + QByteArray::number((i * 37) % kSize);
    return restPoseOf(kSize,
        { "<path d=\"" + path
            + "\" fill=\"#0a0\" fill-opacity=\"0.5\" stroke=\"#000\" stroke-opacity=\"0.5\" stroke-width=\"300\" "
              "stroke-linejoin=\"round\"/>" });
}

} // namespace ombrel::test
