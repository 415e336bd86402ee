#pragma once

#include <QRect>
#include <QString>
#include <vector>

class QTextDocument;
class QTextEdit;

namespace quorlin {

// A link as the renderer laid it out: which link of the document it is, where its text stands
// in the renderer's document, and that text.
struct LaidOutLink
{
    int index = -1; // the link's number in the viewer's document, counted in document order
    int start = 0;  // [start, end): positions in the renderer's document
    int end = 0;
    QString text; // what it reads, pictures left out
};

// The links of a laid-out document in reading order. A link that lays out nothing (no text and
// no picture) cannot be pointed at and is left out.
std::vector<LaidOutLink> findLaidOutLinks(const QTextDocument& document);

// The rectangles the link covers in the view's viewport, one per line it stands on.
std::vector<QRect> linkLineRects(const QTextEdit& view, const LaidOutLink& link);

} // namespace quorlin
