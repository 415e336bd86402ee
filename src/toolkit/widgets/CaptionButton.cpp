/*
 * Paints a fixed-size button whose glyph is a few drawn lines, with one settable colour behind
 * every state: hover and press tint the background with that colour made translucent.
 */
#include "widgets/CaptionButton.h"

#include <QPainter>

namespace quorlin {

CaptionButton::CaptionButton(Glyph glyph, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph), glyphColor_(Qt::black)
{
    setFixedSize(Side, Side);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
}

void CaptionButton::setGlyphColor(const QColor& color)
{
    glyphColor_ = color;
    update();
}

void CaptionButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A disabled button gets no tint under the mouse; its glyph is drawn fainter instead, at alpha
    // 90 of 255.
    if (isEnabled() && (underMouse() || isDown())) {
        QColor hover = glyphColor_;
        hover.setAlpha(isDown() ? 90 : 50);
        p.fillRect(rect(), hover);
    }
    QColor ink = glyphColor_;
    if (!isEnabled())
        ink.setAlpha(90);
    p.setPen(QPen(ink, 2));
    switch (glyph_) {
    case Glyph::Minimize:
        p.drawLine(4, 11, 11, 11);
        break;
    case Glyph::Maximize:
        p.drawRect(4, 4, 8, 7);
        break;
    case Glyph::Close:
        p.setRenderHint(QPainter::Antialiasing);
        p.drawLine(4, 4, 11, 11);
        p.drawLine(11, 4, 4, 11);
        break;
    }
}

} // namespace quorlin
