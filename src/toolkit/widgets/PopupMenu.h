#pragma once

#include "widgets/WidgetLooks.h"

#include <QMenu>

namespace quorlin {

// A popup menu coloured by a menu styler.
class PopupMenu : public QMenu
{
    Q_OBJECT
  public:
    explicit PopupMenu(const QString& name, QWidget* parent = nullptr);

    const MenuLook& look() const { return look_; }
    void setLook(const MenuLook& look);

  private:
    MenuLook look_;
};

} // namespace quorlin
