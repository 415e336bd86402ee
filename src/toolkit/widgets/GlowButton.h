#pragma once

#include "widgets/WidgetLooks.h"

#include <QPushButton>

namespace quorlin {

// A push button painted with a themed gradient that lights up under the mouse.
class GlowButton : public QPushButton
{
    Q_OBJECT
  public:
    explicit GlowButton(const QString& name, QWidget* parent = nullptr);

    const ButtonLook& look() const { return look_; }
    void setLook(const ButtonLook& look);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ButtonLook look_;
};

} // namespace quorlin
