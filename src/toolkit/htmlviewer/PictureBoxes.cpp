#include "htmlviewer/PictureBoxes.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quorlin {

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

bool withinDecodeBound(QSize size)
{
    return size.width() <= MaxDecodedPictureSide && size.height() <= MaxDecodedPictureSide;
}

// Device pixels for a length in the viewer's own, rounded up so that nothing is drawn blurred.
QSize devicePixels(QSize logical, qreal devicePixelRatio)
{
    return {static_cast<int>(std::ceil(logical.width() * devicePixelRatio)),
            static_cast<int>(std::ceil(logical.height() * devicePixelRatio))};
}

} // namespace

DecodedPicture decodePicture(const std::string& bytes, const PictureBoxRequest& box,
                             qreal devicePixelRatio)
{
    const char* format = formatBySignature(bytes);
    if (!format)
        return {};
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // The header alone: nothing is decoded for a picture that is refused.
    const QSize natural = reader.size();
    if (natural.isEmpty() || !withinDecodeBound(natural))
        return {};
    const QSize shown = pictureBoxSize(box.width, box.height, natural);
    const QSize wanted =
        devicePixels(shown, devicePixelRatio).expandedTo(QSize(1, 1)).boundedTo(natural);
    if (wanted != natural)
        reader.setScaledSize(wanted);
    const QImage image = reader.read();
    // A decoder that went by more than the header said is held to the same bound.
    if (image.isNull() || !withinDecodeBound(image.size()))
        return {};
    return {image, wanted == natural ? image.size() : natural};
}

QSize pictureBoxSize(std::optional<int> width, std::optional<int> height, QSize naturalSize)
{
    const QSize natural =
        naturalSize.isEmpty() ? QSize(MissingMarkSize + 4, MissingMarkSize + 4) : naturalSize;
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

QImage framedPicture(const QImage& picture, QSize box, int border, const QColor& borderColor,
                     qreal devicePixelRatio)
{
    // No frame can be wider than the largest box: a page's border="2147483647" is that wide.
    border = boxSide(border);
    const QSize outer = QSize(boxSide(box.width() + 2 * std::int64_t(border)),
                              boxSide(box.height() + 2 * std::int64_t(border)))
                            .expandedTo(QSize(1, 1));
    QImage framed(devicePixels(outer, devicePixelRatio), QImage::Format_ARGB32_Premultiplied);
    framed.setDevicePixelRatio(devicePixelRatio);
    framed.fill(Qt::transparent);
    QPainter painter(&framed);
    if (border > 0)
        painter.fillRect(QRect(QPoint(0, 0), outer), borderColor);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect inside(QPoint(border, border), box);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(inside, picture);
    return framed;
}

} // namespace quorlin
