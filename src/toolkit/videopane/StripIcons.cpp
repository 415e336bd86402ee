/*
 * Draws the strip's symbols with QPainter instead of loading images. stripIcon starts from a
 * transparent square pixmap and adds one symbol to it, using the helpers polygon, speaker and
 * corners. Coordinates are pixels of that square, so a change of Size would need the fixed numbers
 * changed as well.
 */
#include "StripIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quorlin {

namespace {

constexpr int Size = 32; // drawn large, scaled down by the buttons
const QColor Ink(240, 240, 240);

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

QPainterPath speaker()
{
    return polygon({{4, 12}, {10, 12}, {17, 5}, {17, 27}, {10, 20}, {4, 20}});
}

// Four corner marks, pointing out (enter) or in (leave).
void corners(QPainter& painter, bool outward)
{
    // Outward gives a = 4, b = 11, c = 28, d = 21: the corners lie near the edge and their arms
    // reach inwards. Inward swaps a and b, so the corners sit at 11 and 21 and the arms run out to
    // 4 and 28.
    const qreal a = outward ? 4 : 11, b = outward ? 11 : 4;
    const qreal c = Size - a, d = Size - b;
    for (const auto& line :
         {QLineF(a, b, a, a), QLineF(a, a, b, a), QLineF(d, a, c, a), QLineF(c, a, c, b),
          QLineF(a, d, a, c), QLineF(a, c, b, c), QLineF(d, c, c, c), QLineF(c, c, c, d)})
        painter.drawLine(line);
}

} // namespace

QIcon stripIcon(StripIcon which)
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Ink, 3, Qt::SolidLine, Qt::SquareCap));
    switch (which) {
    case StripIcon::Play:
        painter.fillPath(polygon({{8, 5}, {27, 16}, {8, 27}}), Ink);
        break;
    case StripIcon::Pause:
        painter.fillRect(QRectF(7, 5, 6, 22), Ink);
        painter.fillRect(QRectF(19, 5, 6, 22), Ink);
        break;
    case StripIcon::Volume:
        painter.fillPath(speaker(), Ink);
        // Qt counts arc angles in sixteenths of a degree: 100 degrees starting at -50 make a wave
        // centred on the right.
        painter.drawArc(QRectF(13, 9, 12, 14), -50 * 16, 100 * 16);
        painter.drawArc(QRectF(11, 4, 19, 24), -50 * 16, 100 * 16);
        break;
    case StripIcon::Muted:
        painter.fillPath(speaker(), Ink);
        painter.drawLine(QLineF(21, 11, 29, 21));
        painter.drawLine(QLineF(29, 11, 21, 21));
        break;
    case StripIcon::FullScreen:
        corners(painter, true);
        break;
    case StripIcon::LeaveFullScreen:
        corners(painter, false);
        break;
    }
    return QIcon(pixmap);
}

} // namespace quorlin
