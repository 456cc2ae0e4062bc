/*
 * Puts the About window port on a Qt AboutWidget that create() builds once and destroy() hides and
 * deletes later; show and setAlwaysOnTop do nothing while there is none.
 */
#pragma once

#include "platform/OptionsWindow.h"
#include "platform/linux/windows/AboutWidget.h"
#include "platform/linux/windows/Twips.h"

#include <QPointer>

namespace ombrel::linux_platform {

// The About window port: created and destroyed as the logic says.
class LinuxAboutWindow final : public AboutWindow
{
public:
    LinuxAboutWindow();
    ~LinuxAboutWindow() override;

    void setEventHandler(AboutWindowEvents *events) override { m_events = events; }
    void create() override;
    bool exists() const override { return !m_window.isNull(); }
    void show() override;
    void destroy() override;
    void setAlwaysOnTop(bool onTop) override;

    AboutWidget *widget() const { return m_window.data(); }

private:
    Twips m_twips;
    AboutWindowEvents *m_events = nullptr;
    // A QPointer, so exists() turns false once the widget is gone.
    QPointer<AboutWidget> m_window;
};

} // namespace ombrel::linux_platform
