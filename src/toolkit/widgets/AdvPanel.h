#pragma once

#include "widgets/WidgetLooks.h"

#include <QWidget>

namespace quorlin {

// A panel with the side bar's shared look: no bevel, a two-part (mirrored) gradient, a one-pixel
// border and the "MS Sans Serif" 11-pixel font. A panel styler may re-colour it; a panel without
// one keeps the base look.
class AdvPanel : public QWidget
{
    Q_OBJECT
  public:
    explicit AdvPanel(const QString& name, QWidget* parent = nullptr);

    static PanelLook baseLook();
    const PanelLook& look() const { return look_; }
    void setLook(const PanelLook& look);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PanelLook look_;
};

} // namespace quorlin
