/*
 * Paints a push button entirely by itself, from one stored look: a state-dependent gradient, a
 * rounded border, centred text and a focus rectangle. The constructor fills that look, so the
 * button can paint before a styler calls setLook.
 */
#include "widgets/GlowButton.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionButton>

namespace quorlin {

GlowButton::GlowButton(const QString& name, QWidget* parent) : QPushButton(parent)
{
    setObjectName(name);
    // Makes Qt repaint on mouse enter and leave, which the underMouse test in paintEvent depends
    // on.
    setAttribute(Qt::WA_Hover);
    // Until a styler says otherwise, a neutral silver look.
    setLook({QColor(0xf4, 0xf4, 0xf4), QColor(0xd8, 0xd8, 0xd8), QColor(0xff, 0xf0, 0xc0),
             QColor(0xff, 0xd0, 0x70), QColor(0xf8, 0xb0, 0x50), QColor(0xf0, 0x90, 0x30),
             QColor(0x8a, 0x8a, 0x8a), Qt::black});
}

void GlowButton::setLook(const ButtonLook& look)
{
    look_ = look;
    update();
}

void GlowButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor from = look_.color;
    QColor to = look_.colorTo;
    // Pressed is tested first, so it wins over hover.
    if (isDown()) {
        from = look_.colorDown;
        to = look_.colorDownTo;
    } else if (underMouse() && isEnabled()) {
        from = look_.colorHot;
        to = look_.colorHotTo;
    }
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, from);
    fill.setColorAt(1, to);
    // The half-pixel inset centres the one-pixel border on whole pixels, which keeps its straight
    // edges sharp under antialiasing.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(look_.borderColor);
    p.setBrush(fill);
    p.drawRoundedRect(frame, 3, 3);
    p.setPen(isEnabled() ? look_.textColor : look_.borderColor);
    p.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    if (hasFocus()) {
        // A keyboard user sees where Space or Return would press.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(look_.textColor, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // drawRect's outline reaches one pixel past the rectangle's size, so -4 on the far sides
        // leaves the same 3-pixel gap as on the near ones.
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

} // namespace quorlin
