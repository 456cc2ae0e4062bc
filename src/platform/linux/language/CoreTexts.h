#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace ombrel::linux_platform {

// The logic shows and says its texts in English; this is where they meet the session's language. A text
// the logic passes word for word is looked up; a sentence it builds around a value (a time, a date, a
// drive) is built again by the language's own words, and a full hour is said as that language says it.
// Without a translation, or for a text that is not the logic's own, the text comes back unchanged.
QString translatedCoreText(const QString &english);
std::string translatedCoreText(const std::string &english);

// Every text and sentence frame the logic shows or says, as lupdate and the tests know them.
QStringList coreTextSources();

// The espeak-ng voice of the language installed; empty without one.
QString voiceLanguage();

} // namespace ombrel::linux_platform
