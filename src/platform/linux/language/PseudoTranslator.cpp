#include "platform/linux/language/PseudoTranslator.h"

#include <cmath>

namespace ombrel::linux_platform {

namespace {

QChar accented(QChar c)
{
    static const QString plain = QStringLiteral("aeiouycnAEIOUYCN");
    static const QString marked = QStringLiteral("åéîöüýçñÅÉÎÖÜÝÇÑ");
    const qsizetype at = plain.indexOf(c);
    return at < 0 ? c : marked.at(at);
}

} // namespace

QString PseudoTranslator::lengthened(const QString &source)
{
    if (source.isEmpty())
        return source;
    QString text;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source.at(i);
        // Places for values stay as they are, or the value could not be put in.
        if (c == QLatin1Char('%') && i + 1 < source.size()) {
            text += c;
            text += source.at(++i);
            continue;
        }
        text += accented(c);
    }
    const auto extra = static_cast<qsizetype>(std::lround(0.4 * static_cast<double>(source.size())));
    return QLatin1Char('[') + text + QString(std::max<qsizetype>(0, extra - 2), QChar(0x00B7)) + QLatin1Char(']');
}

QString PseudoTranslator::translate(const char *context, const char *sourceText, const char *, int) const
{
    // The voice's language is a setting, not a text.
    if (qstrcmp(context, "Voice") == 0)
        return QString();
    return lengthened(QString::fromUtf8(sourceText));
}

} // namespace ombrel::linux_platform
