#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <optional>
#include <string>

// Decodes a picture stream by its first bytes: GIF, JPEG, PNG or BMP. Anything else, an empty
// stream or a broken file gives a null image.
QImage decodePicture(const std::string& bytes);

// The size an <img> takes: its width and height attributes where given, the other side following
// the picture's proportions (square for a missing picture), the picture's own size otherwise.
QSize pictureBoxSize(std::optional<int> width, std::optional<int> height, const QImage& picture);

// The missing-picture mark (16 x 16) in a framed box of the given size.
QImage missingPictureBox(QSize size);

// The picture scaled to the box, with a border of the given width drawn around it.
QImage framedPicture(const QImage& picture, QSize box, int border, const QColor& borderColor);
