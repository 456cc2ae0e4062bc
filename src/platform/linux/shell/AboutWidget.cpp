/*
 * Builds the About window, a black frameless splash window holding a picture that reports a left
 * click and a white label over it. Sizes and places are given in twips and turned into pixels by
 * the Twips object; setOnTop changes the stays-on-top flag afterwards while keeping the window's
 * place and visibility.
 */
#include "platform/linux/shell/AboutWidget.h"

#include "platform/linux/shell/Pictures.h"
#include "platform/linux/shell/Twips.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>

namespace ombrel::linux_platform {

ClickablePicture::ClickablePicture(QWidget *parent, std::function<void()> clicked)
    : QLabel(parent)
    , m_clicked(std::move(clicked))
{
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // A click counts only when the left button is released inside the picture, so pressing and
    // then dragging off it does nothing; an empty callback is never called.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_clicked)
        m_clicked();
}

// A splash-type window: taskbars leave it out (a tool window still shows in some), and it has no frame.
AboutWidget::AboutWidget(const Twips &twips, std::function<void()> clicked)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setWindowIcon(Pictures::programIcon());
    // The window takes focus when shown.
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    setFixedSize(twips.size(4470, 3165));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    auto *const image = new ClickablePicture(this, std::move(clicked));
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(twips.rect(0, 0, 4500, 3000));
    // The picture is drawn for the label's own size and the application's pixel ratio.
    image->setPixmap(Pictures::picture(QStringLiteral("about.svg"), image->size(), qApp->devicePixelRatio()));
    image->setCursor(Qt::PointingHandCursor);

    auto *const release = new QLabel(QStringLiteral("Released December 2026"), this);
    release->setObjectName(QStringLiteral("Label1"));
    release->setFont(Twips::dialogFont());
    QPalette white = release->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    release->setPalette(white);
    // The label paints no background of its own, so the black window shows around the text.
    release->setAttribute(Qt::WA_TranslucentBackground);
    release->adjustSize();
    release->move(twips.px(1508), twips.px(2880));

    // Centres on the primary screen's usable area: with an area of 1920×1040 at the origin (centre
    // 959,519) and a 300×212 window, the window goes to 809,413. Without a screen it stays where
    // Qt puts it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void AboutWidget::setOnTop(bool onTop)
{
    // Visibility and place are read before the flag changes, since the change hides the window; it
    // is shown again only if it was shown before.
    const bool shown = isVisible();
    const QPoint place = pos();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Changing a window flag takes the window down on X11; put it back where it was.
    move(place);
    if (shown)
        show();
}

} // namespace ombrel::linux_platform
