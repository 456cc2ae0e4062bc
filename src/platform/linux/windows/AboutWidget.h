#pragma once

#include <QLabel>
#include <QWidget>

namespace ombrel::linux_platform {

class Twips;

// The picture of the About window, which reports a click.
class ClickablePicture final : public QLabel
{
    Q_OBJECT
public:
    explicit ClickablePicture(QWidget *parent);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// The About window: black, frameless, centred, off the taskbar, with the picture and the release label.
// Escape, Return and Alt+F4 close it as a click on the picture does.
class AboutWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit AboutWidget(const Twips &twips);
    // Keeps the window above the others, or not, leaving its place, size and visibility alone.
    void setOnTop(bool onTop);

Q_SIGNALS:
    void pictureClicked();
    // Escape, Return, Enter, Alt+F4 or the window manager's close; the window stays.
    void closedByKey();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The window manager's close (Alt+F4 where it handles that key).
    void closeEvent(QCloseEvent *event) override;
};

} // namespace ombrel::linux_platform
