#include "htmlviewer/PictureBoxes.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdint>

namespace {

constexpr int MissingMarkSize = 16;

bool hasSignature(const std::string& bytes, std::string_view signature)
{
    return bytes.compare(0, signature.size(), signature) == 0;
}

const char* formatBySignature(const std::string& bytes)
{
    if (hasSignature(bytes, "GIF87a") || hasSignature(bytes, "GIF89a"))
        return "GIF";
    if (hasSignature(bytes, "\xFF\xD8\xFF"))
        return "JPEG";
    if (hasSignature(bytes, "\x89PNG\r\n\x1A\n"))
        return "PNG";
    if (hasSignature(bytes, "BM"))
        return "BMP";
    return nullptr;
}

// A little picture-frame sign: a grey square with a red cross, so a missing picture is plain to
// see.
void drawMissingMark(QPainter& painter, QPoint topLeft)
{
    const QRect mark(topLeft, QSize(MissingMarkSize, MissingMarkSize));
    painter.fillRect(mark, QColor(255, 255, 255));
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(mark.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(QColor(220, 0, 0), 2));
    painter.drawLine(mark.topLeft() + QPoint(4, 4), mark.bottomRight() - QPoint(4, 4));
    painter.drawLine(mark.topRight() + QPoint(-4, 4), mark.bottomLeft() + QPoint(4, -4));
}

// Lengths are worked out in 64 bits: a side given in a document times the picture's other side
// does not fit in an int.
int boxSide(std::int64_t length)
{
    return static_cast<int>(std::clamp<std::int64_t>(length, 0, MaxPictureBoxSide));
}

// The other side of a box one of whose sides is given, in the picture's proportions.
int proportionalSide(int given, int pictureSide, int pictureOtherSide)
{
    return pictureOtherSide > 0 ? boxSide(std::int64_t(given) * pictureSide / pictureOtherSide) : 0;
}

} // namespace

QImage decodePicture(const std::string& bytes)
{
    const char* format = formatBySignature(bytes);
    if (!format)
        return {};
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size()), format);
}

QSize pictureBoxSize(std::optional<int> width, std::optional<int> height, const QImage& picture)
{
    const QSize natural =
        picture.isNull() ? QSize(MissingMarkSize + 4, MissingMarkSize + 4) : picture.size();
    if (width && height)
        return {boxSide(*width), boxSide(*height)};
    if (width)
        return {boxSide(*width), proportionalSide(*width, natural.height(), natural.width())};
    if (height)
        return {proportionalSide(*height, natural.width(), natural.height()), boxSide(*height)};
    return {boxSide(natural.width()), boxSide(natural.height())};
}

QImage missingPictureBox(QSize size)
{
    QImage box(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    box.fill(Qt::transparent);
    QPainter painter(&box);
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(box.rect().adjusted(0, 0, -1, -1));
    drawMissingMark(painter, QPoint(2, 2));
    return box;
}

QImage framedPicture(const QImage& picture, QSize box, int border, const QColor& borderColor)
{
    // No frame can be wider than the largest box: a page's border="2147483647" is that wide.
    border = boxSide(border);
    const QSize outer(boxSide(box.width() + 2 * std::int64_t(border)),
                      boxSide(box.height() + 2 * std::int64_t(border)));
    QImage framed(outer.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    framed.fill(Qt::transparent);
    QPainter painter(&framed);
    if (border > 0)
        painter.fillRect(framed.rect(), borderColor);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect inside(QPoint(border, border), box);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(inside, picture);
    return framed;
}
