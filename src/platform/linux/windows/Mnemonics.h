#pragma once

class QWidget;

namespace ombrel::linux_platform {

// Underlines a letter in the captions that have none, so that Alt and the letter reach every check box,
// option button and captioned field, as the buttons' own captions already let their buttons be reached.
// The visible words stay the same; a caption that reads otherwise (translated, or changed by the logic)
// is left as it is.
void markMnemonics(QWidget *window);

} // namespace ombrel::linux_platform
