#pragma once

namespace ombrel::linux_platform {

// Qt names a drop-down list to assistive technology by its current entry on Linux, leaving the caption
// beside it to say what it chooses; a list without one (the character list) would say nothing of it. Once
// installed, a drop-down list given an accessible name keeps that name, and says its entry as its value.
void installNamedComboBoxes();

} // namespace ombrel::linux_platform
