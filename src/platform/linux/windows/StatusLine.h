#pragma once

class QLabel;

namespace ombrel::linux_platform {

// Makes a label the window's status line for assistive technology: a screen reader's command that reads
// the status bar then finds it. Its changes are announced as a label's are, as changes of its name.
void markStatusLine(QLabel *label);

} // namespace ombrel::linux_platform
