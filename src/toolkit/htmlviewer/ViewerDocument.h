#pragma once

#include "htmlviewer/PictureBoxes.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <vector>

namespace quorlin {

// A document made ready for the renderer: links point at internal addresses, every picture is
// one of our own resources at its final size, and the backdrop is taken out so that the viewer
// can draw it fixed behind the text. Nothing in the rewritten HTML can make the renderer fetch
// anything by itself.
struct ViewerDocument
{
    static constexpr const char* linkScheme = "quorlin-link";
    static constexpr const char* imageScheme = "quorlin-image";

    QString html;
    std::vector<QStringList> linkAttributes; // "NAME=value" lines, per link in document order
    std::vector<QString> linkHrefs;          // decoded, as written
    QImage background;                       // null when the document has none
    QHash<QUrl, QImage> images;
};

// The internal address that stands for the index-th link of a document, and the other way round:
// the link's index, or -1 for any other address.
QString linkAddressOf(int index);
int linkIndexOfAddress(const QString& address);

// Gives the decoded picture for a name as written in the document, asking for it when needed,
// decoded for the box the document gives it; a null picture when there is none.
using SizedPictureSource =
    std::function<DecodedPicture(const QString& name, const PictureBoxRequest& box)>;

// Pictures are framed in pixels of the given device pixel ratio.
ViewerDocument prepareViewerDocument(const QString& text, const SizedPictureSource& pictureFor,
                                     const QColor& borderColor, qreal devicePixelRatio);

// The same for pictures already at their own size, which gives their box its proportions.
using PictureSource = std::function<QImage(const QString& name)>;

ViewerDocument prepareViewerDocument(const QString& text, const PictureSource& pictureFor,
                                     const QColor& borderColor);

} // namespace quorlin
