#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <optional>
#include <string>

// Decodes a picture stream by its first bytes: GIF, JPEG, PNG or BMP. Anything else, an empty
// stream or a broken file gives a null image.
QImage decodePicture(const std::string& bytes);

// The longest side a picture's box can have: four times a tall screen, and at most a 64 MB
// picture when both sides are that long. A document may ask for any size.
inline constexpr int MaxPictureBoxSide = 4096;

// The size an <img> takes: its width and height attributes where given, the other side following
// the picture's proportions (square for a missing picture), the picture's own size otherwise;
// each side at most MaxPictureBoxSide.
QSize pictureBoxSize(std::optional<int> width, std::optional<int> height, const QImage& picture);

// The missing-picture mark (16 x 16) in a framed box of the given size.
QImage missingPictureBox(QSize size);

// The picture scaled to the box, with a border of the given width drawn around it; each side of
// the whole at most MaxPictureBoxSide.
QImage framedPicture(const QImage& picture, QSize box, int border, const QColor& borderColor);
