#include "htmlviewer/HtmlTextView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>

HtmlTextView::HtmlTextView(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The backdrop is painted by us under a transparent document.
    viewport()->setAutoFillBackground(false);
    setSelectable(true);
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
    // A selection made earlier would otherwise stay highlighted with no way for the user to drop
    // it.
    if (!on) {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
    }
}

void HtmlTextView::setOnLinkReleased(std::function<void(const QString&)> handler)
{
    onLinkReleased_ = std::move(handler);
}

QVariant HtmlTextView::loadResource(int type, const QUrl& name)
{
    if (type == QTextDocument::ImageResource) {
        const auto found = images_.constFind(name);
        // Never an empty answer: the document would then look for a file of that name.
        return found != images_.constEnd() ? *found
                                           : QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    }
    // Other resources, such as linked style sheets, get a single blank, and the base class's own
    // lookup is never run.
    return QString(' ');
}

void HtmlTextView::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(viewport());
        painter.fillRect(event->rect(), palette().color(QPalette::Base));
        if (!backdrop_.isNull())
            painter.drawImage(QPoint(0, 0), backdrop_);
    }
    QTextEdit::paintEvent(event);
}

void HtmlTextView::scrollContentsBy(int, int)
{
    // A fixed backdrop cannot be moved with the text: repaint the whole view instead of scrolling.
    viewport()->update();
}

void HtmlTextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        leftPressedInside_ = true;
    if (selectable_)
        QTextEdit::mousePressEvent(event);
    else
        event->accept();
}

void HtmlTextView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool leftClick = event->button() == Qt::LeftButton && leftPressedInside_;
    if (event->button() == Qt::LeftButton)
        leftPressedInside_ = false;
    if (selectable_)
        QTextEdit::mouseReleaseEvent(event);
    else
        event->accept();
    if (leftClick && !(event->modifiers() & Qt::ShiftModifier) && onLinkReleased_) {
        const QString href = anchorAt(event->position().toPoint());
        if (!href.isEmpty())
            onLinkReleased_(href);
    }
}

// The flag set here lets the following release count, so a double click over a link reports it
// twice.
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
    // The text control selects all on Ctrl+A whatever its interaction flags say.
    if (!selectable_ && event->matches(QKeySequence::SelectAll)) {
        event->ignore();
        return;
    }
    QTextEdit::keyPressEvent(event);
}
