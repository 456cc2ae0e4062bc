#pragma once

#include <QPainterPath>
#include <QString>
#include <QTextLayout>
#include <QWidget>

namespace ombrel::linux_platform {

class CharacterWindow;
class WindowOutline;

// The balloon that shows the written part of a sentence beside the character, word-wrapped, sized to its
// text and kept on the screen. Clicks on it reach what lies below.
class SpeechBalloon final : public QWidget
{
public:
    explicit SpeechBalloon(const QString &objectName);

    void setText(const QString &text);
    QString text() const { return m_text; }
    // Where the compositor places windows (Wayland) the balloon is drawn inside the character's window, in
    // the room it keeps above the picture: wherever the compositor puts that window, the balloon is on the
    // screen with it, also after a drag.
    void attachTo(CharacterWindow *character);
    // Puts the balloon above the character, or below it when there is no room above, inside the part of
    // the screen that panels leave free; attached, above the picture in the character's window.
    void placeBeside(const CharacterWindow &character);
    // The largest balloon, for the longest text shown; attached, the window's room may hold less of it.
    static QSize largestSize();

    static constexpr int kTextWidth = 230;
    static constexpr int kMaxCharacters = 1200;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutText();
    QRectF body() const;
    QPainterPath outline() const;

    QString m_text;
    QTextLayout m_layout;
    QSizeF m_textSize;
    // Where the tail points, in the balloon's coordinates; the tail is on the bottom edge when below is false.
    int m_tailX = 0;
    bool m_tailOnTop = false;
    // Attached, the character whose window the balloon is drawn in.
    const CharacterWindow *m_character = nullptr;
    WindowOutline *const m_outline;
};

} // namespace ombrel::linux_platform
