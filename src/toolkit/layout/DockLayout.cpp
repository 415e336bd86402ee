/*
 * Places docked widgets by handing out one free rectangle piece by piece. The list docked_ holds
 * the layout items in docking order, and setGeometry walks it once per alignment, each edge child
 * cutting its strip off before the next is placed. The alignment is also stored on the widget as a
 * property, which the event filter on the parent reads to dock a widget that arrives from
 * elsewhere.
 */
#include "layout/DockLayout.h"

#include <QChildEvent>
#include <QVariant>
#include <QWidget>

namespace quorlin {

namespace {

// The alignment travels with the widget so that a new parent can dock it again.
constexpr const char* alignProperty = "quorlinAlign";

// The item must hold a widget; both callers check that first.
int dockedHeight(const QLayoutItem* item)
{
    return item->widget()->height();
}
int dockedWidth(const QLayoutItem* item)
{
    return item->widget()->width();
}

} // namespace

DockLayout::DockLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    // A docked widget keeps its own size; the layout must not impose a minimum on the window.
    setSizeConstraint(QLayout::SetNoConstraint);
    // Lets eventFilter see children being added to the parent, which must therefore not be null.
    parent->installEventFilter(this);
}

DockLayout::~DockLayout()
{
    // Deletes the layout items only. A QWidgetItem does not own its widget, so the docked widgets
    // live on.
    for (auto& d : docked_)
        delete d.item;
}

int DockLayout::indexOf(const QWidget* widget) const
{
    for (std::size_t i = 0; i < docked_.size(); ++i)
        if (docked_[i].item->widget() == widget)
            return static_cast<int>(i);
    return -1;
}

void DockLayout::dock(QWidget* widget, Align align)
{
    // Stored even for None, so that a widget taken out of the layout is not docked again when it
    // is moved to another parent.
    widget->setProperty(alignProperty, static_cast<int>(align));
    const int index = indexOf(widget);
    if (align == Align::None) {
        if (index >= 0)
            delete takeAt(index);
        return;
    }
    // A widget already docked keeps its place in the list; a new one goes last and so lies further
    // from the edge than earlier ones of its alignment.
    if (index >= 0)
        docked_[index].align = align;
    else
        docked_.push_back({new QWidgetItem(widget), align});
    invalidate();
}

Align DockLayout::alignOf(const QWidget* widget) const
{
    const int index = indexOf(widget);
    return index < 0 ? Align::None : docked_[index].align;
}

void DockLayout::addItem(QLayoutItem* item)
{
    // Items added the plain QLayout way fill the client area.
    docked_.push_back({item, Align::Client});
    invalidate();
}

QLayoutItem* DockLayout::itemAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return docked_[index].item;
}

QLayoutItem* DockLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    // The caller becomes the owner of the returned item, and the indexes of all later items drop
    // by one.
    QLayoutItem* item = docked_[index].item;
    docked_.erase(docked_.begin() + index);
    invalidate();
    return item;
}

int DockLayout::count() const
{
    return static_cast<int>(docked_.size());
}

QSize DockLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    // Only edge children count: Top 30, Bottom 20 and Left 80 with no margins give 80 by 50. A
    // client adds nothing, since it takes whatever is left.
    for (const auto& d : docked_) {
        if (d.item->isEmpty() || !d.item->widget())
            continue;
        if (d.align == Align::Top || d.align == Align::Bottom)
            height += dockedHeight(d.item);
        else if (d.align == Align::Left || d.align == Align::Right)
            width += dockedWidth(d.item);
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

QSize DockLayout::minimumSize() const
{
    // Just the margins, so that docked children never keep the parent from shrinking.
    const QMargins m = contentsMargins();
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

void DockLayout::setGeometry(const QRect& rect)
{
    // Stores the rectangle first, because contentsRect() is computed from it.
    QLayout::setGeometry(rect);
    QRect free = contentsRect();
    const auto place = [](QLayoutItem* item, const QRect& r) {
        if (QWidget* w = item->widget())
            w->setGeometry(r); // the widget's own size rules, not a size hint, decide
        else
            item->setGeometry(r);
    };
    // The designer's order: all top, then bottom, left, right, and the client last.
    for (Align pass : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
        for (auto& d : docked_) {
            if (d.align != pass || d.item->isEmpty())
                continue;
            QLayoutItem* item = d.item;
            const bool sized = item->widget() != nullptr;
            switch (pass) {
            case Align::Top: {
                // Capped at the space left, so a child 40 high gets 30 when only 30 remain, and
                // the free rectangle never turns negative.
                const int h = std::min(sized ? dockedHeight(item) : 0, free.height());
                place(item, QRect(free.left(), free.top(), free.width(), h));
                free.setTop(free.top() + h);
                break;
            }
            case Align::Bottom: {
                const int h = std::min(sized ? dockedHeight(item) : 0, free.height());
                // QRect::bottom() is the last row inside the rectangle, hence the + 1. With rows
                // 30 to 99 free, a child 20 high starts at 99 + 1 - 20 = 80 and leaves 30 to 79.
                place(item, QRect(free.left(), free.bottom() + 1 - h, free.width(), h));
                free.setBottom(free.bottom() - h);
                break;
            }
            case Align::Left: {
                const int w = std::min(sized ? dockedWidth(item) : 0, free.width());
                place(item, QRect(free.left(), free.top(), w, free.height()));
                free.setLeft(free.left() + w);
                break;
            }
            case Align::Right: {
                const int w = std::min(sized ? dockedWidth(item) : 0, free.width());
                place(item, QRect(free.right() + 1 - w, free.top(), w, free.height()));
                free.setRight(free.right() - w);
                break;
            }
            case Align::Client:
                // The free rectangle is not reduced here, so several client children lie on top of
                // each other in the same area.
                place(item, free);
                break;
            case Align::None:
                break;
            }
        }
    }
}

bool DockLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::ChildAdded) {
        auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
        const QVariant align = child ? child->property(alignProperty) : QVariant();
        // Skips children without a stored alignment, separate windows and widgets already in the
        // list, which would otherwise be entered twice. The event is passed on in either case.
        if (align.isValid() && !child->isWindow() && indexOf(child) < 0)
            dock(child, static_cast<Align>(align.toInt()));
    }
    return QLayout::eventFilter(watched, event);
}

} // namespace quorlin
