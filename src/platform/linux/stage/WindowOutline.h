#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QRegion>
#include <QTimer>

#include <cstddef>

class QWidget;

namespace ombrel::linux_platform {

// What of a top-level window is seen and what takes the pointer; the rest shows and passes clicks to what
// lies below. On X11 these are the window's shapes; on Wayland the clickable part becomes its input region,
// the rest being see-through already.
// GNOME's XWayland forgets a window's input shape with each new picture unless it took a change of that
// shape before the picture came. There every change is announced by toggling one pixel of the shape, and
// once the pictures stop, the last one is drawn again after announcements well ahead of it.
class WindowOutline final : public QObject
{
public:
    // Watches the window's events; lives as long as the window.
    explicit WindowOutline(QWidget &window);

    // The window's next picture has this outline, in the window's coordinates: shows it, and draws the
    // window anew.
    void show(const QRegion &shown, const QRegion &clickable);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();
    void applyOnX11();
    void settle();

    QWidget &m_window;
    QRegion m_shown;
    QRegion m_clickable;
    QRegion m_shownApplied;
    bool m_shownSent = false;
    const bool m_announcing;
    bool m_parity = false;
    bool m_announced = false;
    // Which of the redrawings after the pictures stopped is under way.
    std::size_t m_round = 0;
    QElapsedTimer m_sinceAnnounced;
    QTimer m_settle;
    QTimer m_paintLater;
};

} // namespace ombrel::linux_platform
