#pragma once

#include "platform/OptionsWindow.h"

// Counts what the user does to the About window.
struct AboutClicks final : ombrel::AboutWindowEvents
{
    int clicks = 0;
    int keys = 0;
    void onPictureClicked() override { ++clicks; }
    void onClosedByKey() override { ++keys; }
};
