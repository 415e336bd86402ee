/*
 * Keeps a page's caption, tab visibility and colours, and paints its fill and border. Changes that
 * concern the tab go out through tabChanged, while a new look only repaints the page.
 */
#include "widgets/OfficePage.h"

#include "layout/DockLayout.h"

#include <QPainter>

namespace quorlin {

OfficePage::OfficePage(const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption), color_(Qt::white), borderColor_(Qt::gray)
{
    setObjectName(name);
    setContentsMargins(2, 2, 2, 2);
    new DockLayout(this); // owned by this page
}

void OfficePage::setCaption(const QString& caption)
{
    caption_ = caption;
    emit tabChanged();
}

void OfficePage::setTabVisible(bool visible)
{
    if (visible == tabVisible_)
        return;
    tabVisible_ = visible;
    emit tabChanged();
}

void OfficePage::setLook(const PagerLook& look)
{
    color_ = look.pageColor;
    borderColor_ = look.pageBorderColor;
    update();
}

void OfficePage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), color_);
    p.setPen(borderColor_);
    // The outline is drawn one pixel beyond the rectangle's size; without the -1 its right and
    // bottom edges would fall outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace quorlin
