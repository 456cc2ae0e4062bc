#pragma once

namespace ombrel {

// What the CD supervision asks of the options window's logic above it.
class CdWindowRequests
{
public:
    virtual ~CdWindowRequests() = default;
    // Shows the window on the Video CD tab, with the focus: a Video CD is about to play.
    virtual void showVideoCdTab() = 0;
    // Hides the window: playback starts.
    virtual void hideWindow() = 0;
};

} // namespace ombrel
