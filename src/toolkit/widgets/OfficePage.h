#pragma once

#include "widgets/WidgetLooks.h"

#include <QWidget>

namespace quorlin {

// One page of an OfficePager. Its client area lies 2 pixels inside its edges, and its children
// dock in it (DockLayout). Whether its tab shows is a matter of the tab row only: changing it
// neither changes the active page nor raises page-change events.
// Its name comes from the Windows design: see docs/glossary.md.
class OfficePage : public QWidget
{
    Q_OBJECT
  public:
    OfficePage(const QString& name, const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    bool tabVisible() const { return tabVisible_; }
    void setTabVisible(bool visible);

    void setLook(const PagerLook& look);

  signals:
    void tabChanged(); // caption or tab visibility changed: the tab row repaints

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString caption_;
    bool tabVisible_ = true;
    QColor color_;
    QColor borderColor_;
};

} // namespace quorlin
