/*
 * Turns a look's five colours into a style sheet, with one rule for the menu and another for its
 * selected item.
 */
#include "widgets/PopupMenu.h"

namespace quorlin {

PopupMenu::PopupMenu(const QString& name, QWidget* parent) : QMenu(parent)
{
    setObjectName(name);
}

void PopupMenu::setLook(const MenuLook& look)
{
    look_ = look;
    // name() gives #rrggbb, so transparency in a colour is dropped.
    setStyleSheet(QStringLiteral("QMenu { background: %1; color: %2; border: 1px solid %3; }"
                                 "QMenu::item:selected { background: %4; color: %5; }")
                      .arg(look.backgroundColor.name(), look.textColor.name(),
                           look.borderColor.name(), look.highlightColor.name(),
                           look.highlightTextColor.name()));
}

} // namespace quorlin
