#pragma once

class QWidget;

namespace ombrel::linux_platform {

// How much wider a form built in twips must be for every caption on it to fit (1 when all do): a check box,
// option button or label may grow as far as its parent leaves it room, a button or a frame's title has its
// own width. Captions in a longer language than English ask for more.
double wideningForCaptions(const QWidget &form);

} // namespace ombrel::linux_platform
