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
// Escape, Return and Alt+F4 close it as a click on the picture does.
class AboutWidget final : public QWidget
{
public:
    AboutWidget(const Twips &twips, std::function<void()> clicked, std::function<void()> closeKey);
    // Keeps the window above the others, or not, leaving its place, size and visibility alone.
    void setOnTop(bool onTop);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The window manager's close (Alt+F4 where it handles that key).
    void closeEvent(QCloseEvent *event) override;

private:
    std::function<void()> m_closeKey;
};

} // namespace ombrel::linux_platform
