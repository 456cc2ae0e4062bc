#pragma once

#include <QTranslator>

namespace ombrel::linux_platform {

// Answers every text with its pseudo-language form: letters accented, about 40% longer, in brackets.
// Mnemonics (&) and places for values (%1, %n) are kept.
class PseudoTranslator final : public QTranslator
{
public:
    using QTranslator::QTranslator;
    static QString lengthened(const QString &source);

    QString translate(
        const char *context, const char *sourceText, const char *disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace ombrel::linux_platform
