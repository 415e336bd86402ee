/*
 * Shows a prepared document in a QTextEdit and turns mouse and keyboard input into link clicks.
 * showHtml rebuilds links_, and from then on a link is known in two ways: by its position in that
 * list, used for focus and painting, and by its index, which is what the click handler receives.
 * Keyboard and mouse both move the focus through setFocusedLink, while focusMarkShown decides
 * whether it is framed and takes keys. loadResource answers from the images held when the document
 * asks, so they need to be set before showHtml. The click handler may show another document, so it
 * is called last.
 */
#include "htmlviewer/HtmlTextView.h"

#include "htmlviewer/HtmlTextViewAccessible.h"
#include "htmlviewer/ViewerDocument.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>

namespace quorlin {

namespace {

// Room kept between a focused link and the viewport's edge when it is scrolled into view.
constexpr int ScrollMargin = 4;

bool isLinkActivationKey(const QKeyEvent& event)
{
    // The keypad's Enter carries KeypadModifier, which must not count as a held key.
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    return held == Qt::NoModifier && (event.key() == Qt::Key_Return ||
                                      event.key() == Qt::Key_Enter || event.key() == Qt::Key_Space);
}

// Moves the scroll bar the least that brings [low, high) of the viewport inside [0, extent).
void scrollToShow(QScrollBar& bar, int low, int high, int extent)
{
    // A span too long to fit shows its beginning. With an extent of 100, a link at [110, 130)
    // scrolls by 130 - 96 = 34 and ends at the lower margin; one starting at -10 scrolls by -14 to
    // stand at 4.
    if (high - low > extent - 2 * ScrollMargin || low < ScrollMargin)
        bar.setValue(bar.value() + low - ScrollMargin);
    else if (high > extent - ScrollMargin)
        bar.setValue(bar.value() + high - (extent - ScrollMargin));
}

} // namespace

HtmlTextView::HtmlTextView(QWidget* parent) : QTextEdit(parent)
{
    installHtmlTextViewAccessibility();
    setReadOnly(true);
    setUndoRedoEnabled(false);
    // With this policy Qt leaves the context menu to the parent widget.
    setContextMenuPolicy(Qt::NoContextMenu);
    // The backdrop is painted by us under a transparent document.
    viewport()->setAutoFillBackground(false);
    // Must follow setReadOnly, which sets interaction flags of its own and would replace these.
    setSelectable(true);
    setFocusPolicy(Qt::StrongFocus);
}

void HtmlTextView::setBackdrop(const QImage& backdrop)
{
    backdrop_ = backdrop;
    viewport()->update();
}

void HtmlTextView::setSelectable(bool on)
{
    selectable_ = on;
    setTextInteractionFlags(on ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                                     Qt::LinksAccessibleByMouse
                               : Qt::LinksAccessibleByMouse);
    // A selection made earlier would otherwise stay on view with no way for the user to clear it.
    if (!on) {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
    }
}

void HtmlTextView::setOnLinkClicked(std::function<void(int)> handler)
{
    onLinkClicked_ = std::move(handler);
}

void HtmlTextView::showHtml(const QString& html)
{
    document()->clear();
    setHtml(html);
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
    // Only now does the document hold the new content. Names are dropped along with the old links,
    // so setLinkNames has to be called after showHtml.
    links_ = findLaidOutLinks(*document());
    linkNames_.clear();
    ++generation_;
    focusedLink_ = -1;
    focusMarked_ = false;
    // Tab stops here only while there are links to go to. (Until the first document the view
    // takes Tab, so that a window can place it in its tab order.)
    setFocusPolicy(links_.empty() ? Qt::ClickFocus : Qt::StrongFocus);
    viewport()->update();
}

void HtmlTextView::setLinkNames(QStringList names)
{
    linkNames_ = std::move(names);
}

QString HtmlTextView::linkName(int position) const
{
    // A position out of range throws here, whereas a link index outside the name list gives an
    // empty name and so falls back to the link's text.
    const LaidOutLink& link = links_.at(static_cast<size_t>(position));
    const QString name = linkNames_.value(link.index);
    return name.isEmpty() ? link.text : name;
}

QRect HtmlTextView::linkRect(int position) const
{
    QRect area;
    for (const QRect& line : linkLineRects(*this, links_.at(static_cast<size_t>(position))))
        area = area.united(line);
    return area;
}

void HtmlTextView::focusLink(int position)
{
    if (position < 0 || position >= linkCount())
        return;
    // Focus is taken first because setFocusedLink notifies assistive tools only while the view has
    // it. OtherFocusReason keeps focusInEvent from choosing a link itself.
    setFocus(Qt::OtherFocusReason);
    setFocusedLink(position, true);
}

// Translates the position into the link's index. A position out of range or an unset handler does
// nothing.
void HtmlTextView::clickLinkAt(int position)
{
    if (position >= 0 && position < linkCount() && onLinkClicked_)
        onLinkClicked_(links_[static_cast<size_t>(position)].index);
}

QVariant HtmlTextView::loadResource(int type, const QUrl& name)
{
    if (type == QTextDocument::ImageResource) {
        const auto found = images_.constFind(name);
        // Never an empty answer: the document would then look for a file of that name.
        return found != images_.constEnd() ? *found
                                           : QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    }
    // Any other resource, such as a style sheet, is answered with a blank without asking the base
    // class.
    return QString(' ');
}

void HtmlTextView::paintEvent(QPaintEvent* event)
{
    {
        // This painter has its own scope because it must be finished before QTextEdit opens
        // another on the same viewport.
        QPainter painter(viewport());
        painter.fillRect(event->rect(), palette().color(QPalette::Base));
        if (!backdrop_.isNull())
            painter.drawImage(QPoint(0, 0), backdrop_);
    }
    QTextEdit::paintEvent(event);
    if (focusMarkShown()) {
        QPainter painter(viewport());
        painter.setPen(QPen(palette().color(QPalette::Text), 1));
        painter.setBrush(Qt::NoBrush);
        for (const QRect& line : linkLineRects(*this, links_[static_cast<size_t>(focusedLink_)]))
            painter.drawRect(line.adjusted(-2, 0, 1, -1));
    }
}

void HtmlTextView::scrollContentsBy(int, int)
{
    // A fixed backdrop cannot be moved with the text: repaint the whole view instead of scrolling.
    viewport()->update();
}

void HtmlTextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        leftPressedInside_ = true;
        const int index = linkIndexAt(event->position().toPoint());
        const auto clicked =
            std::find_if(links_.begin(), links_.end(),
                         [index](const LaidOutLink& link) { return link.index == index; });
        // A press beside every link clears the focused link.
        setFocusedLink(clicked != links_.end() ? static_cast<int>(clicked - links_.begin()) : -1,
                       false);
    }
    if (selectable_)
        QTextEdit::mousePressEvent(event);
    else
        event->accept();
}

void HtmlTextView::mouseReleaseEvent(QMouseEvent* event)
{
    // Read before the flag is cleared, so that one press allows one click.
    const bool leftClick = event->button() == Qt::LeftButton && leftPressedInside_;
    if (event->button() == Qt::LeftButton)
        leftPressedInside_ = false;
    if (selectable_)
        QTextEdit::mouseReleaseEvent(event);
    else
        event->accept();
    if (leftClick && !(event->modifiers() & Qt::ShiftModifier) && onLinkClicked_) {
        const int index = linkIndexAt(event->position().toPoint());
        if (index >= 0)
            onLinkClicked_(index);
    }
}

// Qt sends press, release, double click, release. Setting the flag here lets the second release
// report the link again.
void HtmlTextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click is a second press; without selection it must not select a word.
    if (event->button() == Qt::LeftButton)
        leftPressedInside_ = true;
    if (selectable_)
        QTextEdit::mouseDoubleClickEvent(event);
    else
        event->accept();
}

void HtmlTextView::keyPressEvent(QKeyEvent* event)
{
    if (focusMarkShown() && isLinkActivationKey(*event)) {
        event->accept();
        clickLinkAt(focusedLink_); // may replace the document: nothing of it is used after this
        return;
    }
    // The text control selects all on Ctrl+A whatever its interaction flags say.
    if (!selectable_ && event->matches(QKeySequence::SelectAll)) {
        // Ignoring the event lets it go on to the parent widget.
        event->ignore();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void HtmlTextView::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    // Tab enters at the first link and Shift+Tab at the last. Any other reason, such as the window
    // becoming active again, keeps the link focused before.
    if (event->reason() == Qt::TabFocusReason && !links_.empty())
        setFocusedLink(0, true);
    else if (event->reason() == Qt::BacktabFocusReason && !links_.empty())
        setFocusedLink(linkCount() - 1, true);
    viewport()->update();
}

void HtmlTextView::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    // The focused link is remembered; only its frame goes, since focusMarkShown asks for the
    // focus.
    viewport()->update();
}

bool HtmlTextView::focusNextPrevChild(bool next)
{
    if (hasFocus()) {
        // With three links, Tab goes from none to 0, and from 2 to 3, which is out of range and
        // leaves the view. Shift+Tab leaves from 0 or from none. After a mouse click on link 1,
        // Tab goes to 2.
        const int target = focusedLink_ < 0 ? (next ? 0 : -1) : focusedLink_ + (next ? 1 : -1);
        if (target >= 0 && target < linkCount()) {
            setFocusedLink(target, true);
            return true;
        }
        setFocusedLink(-1, false); // leaving the list: coming back starts at its near end
    }
    return QTextEdit::focusNextPrevChild(next);
}

int HtmlTextView::linkIndexAt(const QPoint& point) const
{
    return linkIndexOfAddress(anchorAt(point));
}

void HtmlTextView::setFocusedLink(int position, bool marked)
{
    focusedLink_ = position;
    focusMarked_ = position >= 0 && marked;
    if (focusMarked_) {
        // Scrolling comes before the notification, so a tool asking for the link's rectangle gets
        // its final place.
        scrollIntoView(linkRect(position));
        if (hasFocus()) {
            QAccessibleEvent focused(this, QAccessible::Focus);
            focused.setChild(position);
            QAccessible::updateAccessibility(&focused);
        }
    }
    viewport()->update();
}

bool HtmlTextView::focusMarkShown() const
{
    // The range check also covers paintEvent, which uses focusedLink_ to index links_.
    return hasFocus() && focusMarked_ && focusedLink_ >= 0 && focusedLink_ < linkCount();
}

void HtmlTextView::scrollIntoView(const QRect& area)
{
    // QRect's bottom and right are the last pixels inside, so one is added for the half-open
    // range: top 10 and height 20 give [10, 30).
    scrollToShow(*verticalScrollBar(), area.top(), area.bottom() + 1, viewport()->height());
    scrollToShow(*horizontalScrollBar(), area.left(), area.right() + 1, viewport()->width());
}

} // namespace quorlin
