/*
 * Screens SVG data in one streaming pass before anything draws it, throwing PlatformError at the
 * first construct that is not allowed. It then confirms that Qt's renderer can load what remains.
 * During the pass it counts elements and tracks nesting depth. It also checks every attribute
 * value and text run for references that leave the picture.
 */
#include "platform/linux/agent/EmbeddedSvgCheck.h"

#include "platform/Types.h"

#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace ombrel::linux_platform {

namespace {

// Caps on the total number of elements and on nesting depth bound the work a large picture can
// cause.
constexpr int kMaxElements = 20000;
constexpr int kMaxDepth = 48;

[[noreturn]] void reject(const char *why)
{
    throw PlatformError(std::string("picture rejected: ") + why);
}

// A reference is allowed only to something inside the same picture: "#id" or url(#id).
bool referencesOutside(QStringView value)
{
    qsizetype from = 0;
    while (true) {
        // Every "url(" is checked, not just the first: "url(#a) url(x)" fails on the second.
        const qsizetype at = value.indexOf(QLatin1String("url("), from, Qt::CaseInsensitive);
        if (at < 0)
            return false;
        // Spaces after the parenthesis are ignored, and the target may be quoted with either quote
        // mark.
        const QStringView target = value.mid(at + 4).trimmed();
        if (!target.startsWith(QLatin1Char('#')) && !target.startsWith(QLatin1String("'#"))
            && !target.startsWith(QLatin1String("\"#")))
            return true;
        from = at + 4;
    }
}

bool forbiddenElement(QStringView name)
{
    // Compared case-insensitively, so "Script" is caught as well.
    static const QStringView forbidden[] = { u"image", u"script", u"foreignObject", u"feImage", u"iframe", u"video",
        u"audio", u"handler", u"listener", u"animation" };
    for (QStringView item : forbidden) {
        if (name.compare(item, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

void checkEmbeddedSvg(const QByteArray &svg)
{
    QXmlStreamReader reader(svg);
    int elements = 0;
    int depth = 0;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        // reject never returns, so the cases that call it need no break.
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            reject("document type declarations are not allowed");
        case QXmlStreamReader::EntityReference:
            reject("entities are not allowed");
        case QXmlStreamReader::ProcessingInstruction:
            reject("processing instructions are not allowed");
        case QXmlStreamReader::StartElement: {
            // Only the first start element is checked: it must be the svg root.
            if (!sawRoot && reader.name() != QLatin1String("svg"))
                reject("the picture must be an svg element");
            sawRoot = true;
            // Both counters rise on each start element; depth falls again on each end element.
            if (++elements > kMaxElements || ++depth > kMaxDepth)
                reject("too many or too deeply nested elements");
            if (forbiddenElement(reader.name()))
                reject("element that reaches outside the picture");
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                // name() is the local name without its prefix, so xlink:href is caught here as
                // well as a plain href.
                if (attribute.name() == QLatin1String("href") && !attribute.value().startsWith(QLatin1Char('#')))
                    reject("reference outside the picture");
                if (referencesOutside(attribute.value()))
                    reject("url outside the picture");
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        // Text runs include the contents of style sheets, which are checked for imports and
        // outside urls.
        case QXmlStreamReader::Characters:
            if (reader.text().contains(QLatin1String("@import"), Qt::CaseInsensitive)
                || referencesOutside(reader.text()))
                reject("style that reaches outside the picture");
            break;
        default:
            break;
        }
    }
    // Checked after the loop, since the reader reports itself at the end once it meets an error.
    if (reader.hasError())
        reject("not well-formed XML");
    if (!sawRoot)
        reject("empty picture");
    // The data is parsed a second time, by the renderer, which must accept it as a picture it can
    // draw.
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        reject("not a picture Qt can draw");
}

} // namespace ombrel::linux_platform
