#pragma once

#include "platform/linux/windows/MainWindowWidget.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>

#include <map>
#include <string>
#include <vector>

namespace ombrel::test {

// What keeps the options window's letters from serving the keyboard, one line each: a check box, option
// button or captioned field without a letter, or two controls of one page sharing one. Hide and Help may
// share theirs: the letter then moves between the two. The alarm's toggle is left out: its caption is the
// logic's, switched as the alarm is switched.
inline std::vector<std::string> mnemonicProblems(const linux_platform::MainWindowWidget &window)
{
    std::vector<std::string> problems;
    for (std::size_t page = 0; page < window.pages().size(); ++page) {
        std::map<int, std::vector<std::string>> letters;
        for (QWidget *const widget : window.pages()[page]->findChildren<QWidget *>()) {
            QString caption;
            if (auto *const button = qobject_cast<QAbstractButton *>(widget))
                caption = button->text();
            else if (auto *const label = qobject_cast<QLabel *>(widget); label && label->buddy())
                caption = label->text();
            else
                continue;
            const std::string name = widget->objectName().toStdString();
            if (name == "chkEnableTimer")
                continue;
            const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
            if (mnemonic.isEmpty())
                problems.push_back(name + " \"" + caption.toStdString() + "\" has no letter");
            else
                letters[mnemonic[0].key()].push_back(name);
        }
        for (const auto &[letter, names] : letters) {
            if (names.size() > 1 && names != std::vector<std::string> { "cmdHide", "cmdHelp" })
                problems.push_back(
                    "page " + std::to_string(page) + ": " + names.front() + " and " + names.back() + " share a letter");
        }
    }
    return problems;
}

} // namespace ombrel::test
