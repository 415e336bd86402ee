/*
 * Docks a widget through its parent's DockLayout, creating that layout on first use and throwing
 * std::logic_error when there is no parent or its layout is of another kind.
 */
#include "layout/Align.h"
#include "layout/DockLayout.h"

#include <QWidget>
#include <stdexcept>

namespace quorlin {

void setAlign(QWidget* widget, Align align)
{
    QWidget* parent = widget->parentWidget();
    if (!parent)
        throw std::logic_error("setAlign: the widget has no parent to dock in");
    if (!parent->layout())
        new DockLayout(parent); // owned by parent
    auto* dock = qobject_cast<DockLayout*>(parent->layout());
    if (!dock)
        throw std::logic_error("setAlign: the parent already has a layout of another kind");
    dock->dock(widget, align);
}

} // namespace quorlin
