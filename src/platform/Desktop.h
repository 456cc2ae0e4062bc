#pragma once

#include <functional>
#include <string>

namespace ombrel {

// What the desktop opens for us. Each call returns at once; a program that cannot be started
// throws PlatformError.
class Desktop
{
public:
    virtual ~Desktop() = default;
    // Shows a help file ("HELP.HLP" or a path ending in "Help.hlp") in the help viewer. When the viewer
    // starts but cannot show it (no browser), unavailable runs later, from the event loop.
    virtual void showHelp(const std::string &helpFile, std::function<void()> unavailable) = 0;
    // Opens a folder (the root of a data disc) in the file manager, maximized.
    virtual void openFolder(const std::string &path) = 0;
    // Opens a program or document: an executable is started, anything else opened with its application.
    virtual void openApplication(const std::string &path) = 0;
    // Starts the desktop's text editor (the application for plain text) on no file.
    virtual void openTextEditor() = 0;
};

} // namespace ombrel
