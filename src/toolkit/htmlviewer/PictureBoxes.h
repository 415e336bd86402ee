#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <optional>
#include <string>

namespace quorlin {

// The longest side a picture's box can have: four times a tall screen, and at most a 64 MB
// picture when both sides are that long. A document may ask for any size.
inline constexpr int MaxPictureBoxSide = 4096;

// The longest side a picture's file may give. A few kilobytes of PNG can claim 5700 x 5700
// (124 MB decoded); such a picture is refused before anything is decoded, as a failed fetch is.
inline constexpr int MaxDecodedPictureSide = 4096;

// The sides a document gives a picture (an <img>'s width and height); none for a backdrop, which
// is shown at its own size.
struct PictureBoxRequest
{
    std::optional<int> width;
    std::optional<int> height;
};

// A picture decoded no larger than it is shown, with the size its file gives, from which its box
// takes its proportions. A null image when there is no picture.
struct DecodedPicture
{
    QImage image;
    QSize naturalSize;

    bool isNull() const { return image.isNull(); }
};

// Decodes a picture stream by its first bytes: GIF, JPEG, PNG or BMP, at the size of the box
// the request gives it times the device pixel ratio, never larger than the file's own size.
// Anything else, an empty stream, a broken file or a picture with a side over
// MaxDecodedPictureSide gives a null image.
DecodedPicture decodePicture(const std::string& bytes, const PictureBoxRequest& box = {},
                             qreal devicePixelRatio = 1);

// The size an <img> takes: its width and height attributes where given, the other side following
// the picture's proportions (square for a missing picture, whose natural size is empty), the
// picture's own size otherwise; each side at most MaxPictureBoxSide.
QSize pictureBoxSize(std::optional<int> width, std::optional<int> height, QSize naturalSize);

// The missing-picture mark (16 x 16) in a framed box of the given size.
QImage missingPictureBox(QSize size);

// The picture scaled to the box, with a border of the given width drawn around it; each side of
// the whole at most MaxPictureBoxSide, in pixels of the given device pixel ratio.
QImage framedPicture(const QImage& picture, QSize box, int border, const QColor& borderColor,
                     qreal devicePixelRatio = 1);

} // namespace quorlin
