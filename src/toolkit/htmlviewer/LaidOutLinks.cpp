/*
 * Finds the links in a laid-out text document and works out where they stand in the view. One
 * function walks the text fragments and gathers neighbours with the same link index into a single
 * entry with its range of positions; the other turns such a range into rectangles, character by
 * character. The rectangles hold only for the current layout and scroll position.
 */
#include "htmlviewer/LaidOutLinks.h"

#include "htmlviewer/ViewerDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace quorlin {

namespace {

QString readableText(QString text)
{
    // Qt keeps this character where an inline picture stands, so a link around a picture alone
    // ends up with an empty text.
    text.remove(QChar::ObjectReplacementCharacter);
    return text;
}

} // namespace

std::vector<LaidOutLink> findLaidOutLinks(const QTextDocument& document)
{
    std::vector<LaidOutLink> links;
    // Blocks come in reading order, table cells row by row.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Not isAnchor(): the renderer marks only a named link's first character so.
            const int index = linkIndexOfAddress(fragment.charFormat().anchorHref());
            if (index < 0)
                continue;
            const int end = fragment.position() + fragment.length();
            // A link is cut into fragments where its format changes or its text wraps to
            // another block.
            if (!links.empty() && links.back().index == index) {
                // Fragments [10, 15) and [15, 18) of one link become the single range [10, 18).
                links.back().end = end;
                links.back().text += readableText(fragment.text());
            } else {
                links.push_back({index, fragment.position(), end, readableText(fragment.text())});
            }
        }
    }
    // Spaces are tidied only after joining: done per fragment, "Read " and "more" would become
    // "Readmore".
    for (LaidOutLink& link : links)
        link.text = link.text.simplified();
    return links;
}

std::vector<QRect> linkLineRects(const QTextEdit& view, const LaidOutLink& link)
{
    const QTextDocument& document = *view.document();
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    const QPoint scrolled(view.horizontalScrollBar()->value(), view.verticalScrollBar()->value());
    std::vector<QRectF> lines;
    for (int position = link.start; position < link.end; ++position) {
        const QTextBlock block = document.findBlock(position);
        const QTextLayout* text = block.layout();
        const int inBlock = position - block.position();
        const QTextLine line = text ? text->lineForTextPosition(inBlock) : QTextLine();
        if (!line.isValid())
            continue;
        // The layout's lines stand relative to the block's place in the document.
        const QPointF origin = layout.blockBoundingRect(block).topLeft();
        // In right-to-left text the second x is the smaller one, hence the minimum and the
        // absolute width below.
        const qreal from = line.cursorToX(inBlock);
        const qreal to = line.cursorToX(inBlock + 1);
        const QRectF character(origin.x() + std::min(from, to), origin.y() + line.y(),
                               std::abs(to - from), line.height());
        // Tops less than half a pixel apart count as one line: 20.0 and 20.3 are united, 20.0 and
        // 36.0 are not.
        if (!lines.empty() && std::abs(lines.back().top() - character.top()) < 0.5)
            lines.back() = lines.back().united(character);
        else
            lines.push_back(character);
    }
    std::vector<QRect> rects;
    // Rounding goes outwards, so no part of a character is cut off; a line at y 500 in a view
    // scrolled by 480 lands at 20.
    for (const QRectF& line : lines)
        rects.push_back(line.toAlignedRect().translated(-scrolled));
    return rects;
}

} // namespace quorlin
