#pragma once

#include <QLabel>
#include <QWidget>

#include <functional>

namespace ombrel::linux_platform {

class Twips;

// The picture of the About window, which reports a click.
class ClickablePicture final : public QLabel
{
public:
    explicit ClickablePicture(QWidget *parent, std::function<void()> clicked);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_clicked;
};

// The About window: black, frameless, centred, off the taskbar, with the picture and the release label.
class AboutWidget final : public QWidget
{
public:
    AboutWidget(const Twips &twips, std::function<void()> clicked);
    // Keeps the window above the others, or not, leaving its place, size and visibility alone.
    void setOnTop(bool onTop);
};

} // namespace ombrel::linux_platform
