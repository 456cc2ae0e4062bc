#pragma once

#include <QPainterPath>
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
    // Puts the balloon above the character (below it when there is no room), inside the screen.
    void placeBeside(const QRect &character);

    static constexpr int kTextWidth = 230;
    static constexpr int kMaxCharacters = 1200;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutText();
    QPainterPath outline() const;

    QString m_text;
    QTextLayout m_layout;
    QSizeF m_textSize;
    // Where the tail points, in the balloon's coordinates; the tail is on the bottom edge when below is false.
    int m_tailX = 0;
    bool m_tailOnTop = false;
};

} // namespace ombrel::linux_platform
