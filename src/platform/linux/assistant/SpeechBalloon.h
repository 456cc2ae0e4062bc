#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QString>
#include <QTextLayout>
#include <QWidget>

namespace ombrel::linux_platform {

// The balloon that shows the written part of a sentence beside the character, word-wrapped, sized to its
// text and kept on the screen.
class SpeechBalloon final : public QWidget
{
public:
    explicit SpeechBalloon(const QString &objectName);

    void setText(const QString &text);
    QString text() const { return m_text; }
    // Keeps the balloon beside this character's window where the compositor places windows (Wayland):
    // the balloon's window goes inside the character's, placed relative to it, and moves with it.
    void attachTo(QWidget *character);
    // Puts the balloon above the character (below it when there is no room), inside the screen.
    void placeBeside(const QRect &character);

    static constexpr int kTextWidth = 230;
    static constexpr int kMaxCharacters = 1200;

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutText();
    QRectF body() const;
    QPainterPath outline() const;
    void commitCharacter();

    QString m_text;
    QTextLayout m_layout;
    QSizeF m_textSize;
    // Where the tail points, in the balloon's coordinates; the tail is on the bottom edge when below is false.
    int m_tailX = 0;
    bool m_tailOnTop = false;
    // Placed inside the character's window, relative to it.
    bool m_attached = false;
    QPointer<QWidget> m_character;
    // False while hidden; attached, the window may stay on the screen, empty.
    bool m_shown = false;
    // The balloon's own rectangle, tail included, in the window.
    QRect m_frame;
};

} // namespace ombrel::linux_platform
