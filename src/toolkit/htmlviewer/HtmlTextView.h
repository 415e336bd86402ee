#pragma once

#include "htmlviewer/LaidOutLinks.h"

#include <QHash>
#include <QImage>
#include <QStringList>
#include <QTextEdit>
#include <QUrl>
#include <functional>
#include <vector>

namespace quorlin {

// The renderer under the viewer: a read-only text view that takes its pictures only from the
// prepared document, draws the backdrop fixed to its viewport, and reports a link click by the
// link's index: a left click released over a link (pressed anywhere inside the view, Shift not
// held), or Return or Space on the link that has the keyboard focus.
//
// Tab and Shift+Tab step through the links in reading order before they leave the view; the
// focused link is framed and scrolled into view.
class HtmlTextView : public QTextEdit
{
    Q_OBJECT
  public:
    explicit HtmlTextView(QWidget* parent = nullptr);

    void setImages(QHash<QUrl, QImage> images) { images_ = std::move(images); }
    void setBackdrop(const QImage& backdrop);
    void setSelectable(bool on);
    void setOnLinkClicked(std::function<void(int linkIndex)> handler);

    // Shows the prepared document from its top, no link focused.
    void showHtml(const QString& html);
    // Names for assistive tools by link index, for the document on view; a link without one
    // is named by its text.
    void setLinkNames(QStringList names);

    // The links on view, in reading order ("position" below is the place in that order).
    int linkCount() const { return static_cast<int>(links_.size()); }
    QString linkName(int position) const;
    // Where the link stands in the viewport: the rectangle around all its lines.
    QRect linkRect(int position) const;
    // The link that has the keyboard focus, -1 when none.
    int focusedLink() const { return focusedLink_; }
    // Renewed with every document, so that what points at a link of an older one can tell.
    int documentGeneration() const { return generation_; }
    void focusLink(int position);
    void clickLinkAt(int position);

    QVariant loadResource(int type, const QUrl& name) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    int linkIndexAt(const QPoint& point) const;
    void setFocusedLink(int position, bool marked);
    bool focusMarkShown() const;
    void scrollIntoView(const QRect& area);

    QHash<QUrl, QImage> images_;
    QImage backdrop_;
    bool selectable_ = true;
    bool leftPressedInside_ = false;
    std::function<void(int)> onLinkClicked_;
    std::vector<LaidOutLink> links_;
    QStringList linkNames_;
    int generation_ = 0;
    int focusedLink_ = -1;
    // Reached by the keyboard: the link is framed and takes Return and Space. A link clicked with
    // the mouse only marks where Tab goes on from.
    bool focusMarked_ = false;
};

} // namespace quorlin
