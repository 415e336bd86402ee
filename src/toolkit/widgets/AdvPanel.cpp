/*
 * Paints a panel as two stacked vertical gradients inside a border, with the colours held in
 * look_. The constructor sets the base look, and setLook stores a new one, copies two of its
 * colours to the palette and asks for a repaint.
 */
#include "widgets/AdvPanel.h"

#include "wincolor/WinColor.h"

#include <QLinearGradient>
#include <QPainter>

namespace quorlin {

AdvPanel::AdvPanel(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    QFont font("MS Sans Serif");
    font.setPixelSize(11); // the form's font height -11
    setFont(font);
    setLook(baseLook());
}

PanelLook AdvPanel::baseLook()
{
    return {fromWinColor(13616833), fromWinColor(12958644), fromWinColor(12958644),
            fromWinColor(15527141), fromWinColor(16765615), fromWinColor(7485192)};
}

void AdvPanel::setLook(const PanelLook& look)
{
    look_ = look;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, look.fontColor);
    pal.setColor(QPalette::Window, look.color);
    setPalette(pal);
    update();
}

void AdvPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    // With an odd height the lower part takes the extra row: 25 pixels split into 12 and 13.
    const int half = r.height() / 2;
    QLinearGradient upper(0, 0, 0, half);
    upper.setColorAt(0, look_.color);
    upper.setColorAt(1, look_.colorTo);
    p.fillRect(QRect(0, 0, r.width(), half), upper);
    QLinearGradient lower(0, half, 0, r.height());
    lower.setColorAt(0, look_.colorMirror);
    lower.setColorAt(1, look_.colorMirrorTo);
    p.fillRect(QRect(0, half, r.width(), r.height() - half), lower);
    p.setPen(look_.borderColor);
    // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and height, so
    // without this the right and bottom edges would be clipped.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

} // namespace quorlin
