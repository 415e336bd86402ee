#pragma once

#include "layout/Align.h"

#include <QLayout>
#include <vector>

namespace quorlin {

// Arranges docked children the way the form designer aligns controls: in docking order, Top
// children take their height from the top edge, Bottom children from the bottom edge, Left and
// Right children their widths from the sides, and the Client child fills what is left. A child's
// current height (or width) is its docked size. Hidden children take no space. Children that are
// not docked keep whatever geometry they are given.
//
// A child that carries a dock alignment (set by setAlign) and is moved into a parent that already
// has a DockLayout is docked there again, the way a control keeps its alignment when its parent
// changes.
class DockLayout : public QLayout
{
    Q_OBJECT
  public:
    explicit DockLayout(QWidget* parent);
    ~DockLayout() override;

    // Docks widget (a child of the layout's parent) or changes how it is docked; Align::None
    // takes it out of the layout and leaves its geometry alone.
    void dock(QWidget* widget, Align align);
    Align alignOf(const QWidget* widget) const;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Docked
    {
        QLayoutItem* item;
        Align align;
    };
    int indexOf(const QWidget* widget) const;
    std::vector<Docked> docked_;
};

} // namespace quorlin
