#include "platform/linux/characterfiles/EmbeddedSvgCheck.h"

#include "platform/Types.h"
#include "platform/linux/characterfiles/PictureReach.h"

#include <QHash>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <vector>

namespace ombrel::linux_platform {

namespace {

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
        const qsizetype at = value.indexOf(QLatin1String("url("), from, Qt::CaseInsensitive);
        if (at < 0)
            return false;
        const QStringView target = value.mid(at + 4).trimmed();
        if (!target.startsWith(QLatin1Char('#')) && !target.startsWith(QLatin1String("'#"))
            && !target.startsWith(QLatin1String("\"#")))
            return true;
        from = at + 4;
    }
}

bool listed(QStringView name, std::initializer_list<QStringView> names)
{
    for (QStringView item : names) {
        if (name.compare(item, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Elements that reach outside the picture, and those whose cost is not bounded by the limits below: filters,
// masks, markers and patterns multiply the work of what they apply to, and a style sheet is matched against
// every element, rule by rule.
bool forbiddenElement(QStringView name)
{
    return listed(name,
        { u"image", u"script", u"foreignObject", u"feImage", u"iframe", u"video", u"audio", u"handler", u"listener",
            u"animation", u"filter", u"mask", u"marker", u"pattern", u"style" });
}

// Whether an element has more than kMaxSvgAttributes attributes, found without the XML reader, which would take
// time in the square of their number: an attribute is an "=" inside a tag and outside quotes. Comments and
// character data are passed over; anything stranger the reader refuses anyway.
bool tooManyAttributes(const QByteArray &svg)
{
    int attributes = 0;
    char quote = 0;
    bool inTag = false;
    for (qsizetype i = 0; i < svg.size(); ++i) {
        const char c = svg.at(i);
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (inTag) {
            if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
                inTag = false;
            else if (c == '=' && ++attributes > kMaxSvgAttributes)
                return true;
        } else if (c == '<') {
            const QByteArrayView rest = QByteArrayView(svg).sliced(i);
            const char *closing = rest.startsWith("<!--") ? "-->" : rest.startsWith("<![CDATA[") ? "]]>" : nullptr;
            if (!closing) {
                inTag = true;
                attributes = 0;
                continue;
            }
            i = svg.indexOf(closing, i + 1);
            if (i < 0)
                return false;
        }
    }
    return false;
}

// The numbers in path data or a point list, each counted once: "M.5.5-1e2" holds three.
int countNumbers(QStringView data)
{
    int count = 0;
    bool inNumber = false;
    bool dot = false;
    bool exponent = false;
    QChar previous;
    for (const QChar c : data) {
        if (c.isDigit()) {
            if (!inNumber) {
                ++count;
                inNumber = true;
                dot = exponent = false;
            }
        } else if (c == QLatin1Char('.')) {
            if (!inNumber || dot || exponent) {
                ++count;
                inNumber = true;
                exponent = false;
            }
            dot = true;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && inNumber && !exponent) {
            exponent = true;
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && inNumber
            && (previous == QLatin1Char('e') || previous == QLatin1Char('E'))) {
            // the sign of an exponent
        } else {
            inNumber = false;
        }
        previous = c;
    }
    return count;
}

// Dashes are drawn one by one, and a long path with a short dash makes millions of them.
bool dashed(QStringView name, QStringView value)
{
    if (name.compare(QLatin1String("stroke-dasharray"), Qt::CaseInsensitive) == 0)
        return value.trimmed().compare(QLatin1String("none"), Qt::CaseInsensitive) != 0;
    return value.contains(QLatin1String("dasharray"), Qt::CaseInsensitive);
}

// One element still open while the picture is read.
struct OpenElement
{
    QString id;
    int firstElement = 0;
    bool holdsUse = false;
};

struct Subtree
{
    int elements = 0;
    bool holdsUse = false;
};

} // namespace

SvgCounts scanEmbeddedSvg(const QByteArray &svg)
{
    if (tooManyAttributes(svg))
        reject("an element with too many attributes");
    QXmlStreamReader reader(svg);
    int elements = 0;
    int declarations = 0;
    int pathNumbers = 0;
    int textCharacters = 0;
    bool sawRoot = false;
    std::vector<OpenElement> open;
    QHash<QString, Subtree> subtrees;
    std::vector<QString> uses;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            reject("document type declarations are not allowed");
        case QXmlStreamReader::EntityReference:
            reject("entities are not allowed");
        case QXmlStreamReader::ProcessingInstruction:
            reject("processing instructions are not allowed");
        case QXmlStreamReader::StartElement: {
            if (!sawRoot && reader.name() != QLatin1String("svg"))
                reject("the picture must be an svg element");
            sawRoot = true;
            if (++elements > kMaxSvgElements || static_cast<int>(open.size()) >= kMaxDepth)
                reject("too many or too deeply nested elements");
            if (forbiddenElement(reader.name()))
                reject("element that reaches outside the picture or costs too much to draw");
            const bool isUse = reader.name() == QLatin1String("use");
            OpenElement element;
            element.firstElement = elements;
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                const QStringView name = attribute.name();
                const QStringView value = attribute.value();
                if (name == QLatin1String("href") && !value.startsWith(QLatin1Char('#')))
                    reject("reference outside the picture");
                if (referencesOutside(value))
                    reject("url outside the picture");
                // Style escapes (u\72l) could spell what the checks here look for; no picture needs one.
                if (value.contains(QLatin1Char('\\')))
                    reject("escape in a value");
                if (dashed(name, value))
                    reject("dashed line");
                if (name == QLatin1String("d") || name == QLatin1String("points")) {
                    pathNumbers += countNumbers(value);
                    if (pathNumbers > kMaxSvgPathNumbers)
                        reject("too many points in its paths");
                }
                if (name == QLatin1String("id"))
                    element.id = value.toString();
                // Each declaration costs about what an element does to read.
                if (name == QLatin1String("style"))
                    declarations += static_cast<int>(value.count(QLatin1Char(':')));
                if (isUse && name == QLatin1String("href"))
                    uses.push_back(value.mid(1).toString());
            }
            if (isUse) {
                for (OpenElement &outer : open)
                    outer.holdsUse = true;
            }
            open.push_back(std::move(element));
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.empty()) {
                const OpenElement &element = open.back();
                if (!element.id.isEmpty())
                    subtrees.insert(element.id, { elements - element.firstElement + 1, element.holdsUse });
                open.pop_back();
            }
            break;
        case QXmlStreamReader::Characters:
            if (reader.text().contains(QLatin1String("@import"), Qt::CaseInsensitive)
                || referencesOutside(reader.text()))
                reject("text that reaches outside the picture");
            if (!reader.isWhitespace()) {
                textCharacters += static_cast<int>(reader.text().size());
                if (textCharacters > kMaxSvgTextCharacters)
                    reject("too much text");
            }
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        reject("not well-formed XML");
    if (!sawRoot)
        reject("empty picture");
    // A use draws its target once more; a use of something that itself holds a use could multiply the work
    // at every level, so it is not allowed.
    int drawn = elements;
    for (const QString &target : uses) {
        const auto found = subtrees.constFind(target);
        if (found == subtrees.constEnd())
            continue;
        if (found->holdsUse)
            reject("use of something that holds a use");
        drawn += found->elements;
        if (drawn > kMaxSvgElements)
            reject("too many elements drawn");
    }
    return { elements + declarations, drawn, pathNumbers, textCharacters };
}

qreal checkSvgDrawing(const QByteArray &svg)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        reject("not a picture Qt can draw");
    return checkPictureReach(renderer);
}

int checkEmbeddedSvg(const QByteArray &svg)
{
    const SvgCounts counts = scanEmbeddedSvg(svg);
    checkSvgDrawing(svg);
    return counts.drawingWork();
}

} // namespace ombrel::linux_platform
