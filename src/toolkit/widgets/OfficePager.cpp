/*
 * Shows one of several stacked pages and draws a row of tabs above them. A mouse press is turned
 * into an index by tabAt and goes out through requestPage, as does a pick from the page list;
 * nothing switches until the owner calls changeActivePage. Painting and hit testing both take
 * their geometry from tabRect, so they agree on where a tab is. activeIndex_ indexes pages_ and is
 * -1 until the first page is added.
 */
#include "widgets/OfficePager.h"

#include "widgets/OfficePage.h"
#include "widgets/PopupMenu.h"
#include "widgets/WidgetsAccessible.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace quorlin {

namespace {
constexpr int TabTop = 4;
constexpr int TabPadding = 10;
constexpr int MinTabWidth = 40;
constexpr int PageListButtonSize = 16;
constexpr char PageListText[] = "Page List";
} // namespace

OfficePager::OfficePager(const QString& name, QWidget* parent)
    : QWidget(parent), pageListButton_(new QToolButton(this)),
      pageListMenu_(new PopupMenu("AdvPopupMenu1", this))
{
    installWidgetsAccessibility();
    setObjectName(name);
    // Without tracking, move events arrive only while a mouse button is held, and the hot tab
    // would not follow the pointer.
    setMouseTracking(true);
    look_ = {QColor(0x53, 0x53, 0x53),
             QColor(0x2b, 0x2b, 0x2b),
             QColor(0x6a, 0x6a, 0x6a),
             QColor(0xe6, 0xe9, 0xed),
             QColor(0x9a, 0x9a, 0x9a),
             Qt::white,
             Qt::black,
             QColor(0xae, 0xb0, 0xb4),
             QColor(0xe6, 0xe9, 0xed)};
    pageListButton_->setToolTip(QLatin1String(PageListText));
    // The button shows only an arrow, so a screen reader would have nothing to read out.
    pageListButton_->setAccessibleName(QLatin1String(PageListText));
    pageListButton_->setArrowType(Qt::DownArrow);
    pageListButton_->setAutoRaise(true);
    pageListButton_->setPopupMode(QToolButton::InstantPopup);
    pageListButton_->setMenu(pageListMenu_);
    connect(pageListMenu_, &QMenu::aboutToShow, this, &OfficePager::rebuildPageListMenu);
}

void OfficePager::addPage(OfficePage* page)
{
    page->setParent(this);
    pages_.push_back(page);
    connect(page, &OfficePage::tabChanged, this, [this] {
        update();
        // The active index is passed as the previous one too, since a caption or visibility change
        // switches no page.
        announcePageTabs(*this, activeIndex_);
    });
    page->setLook(look_);
    if (activeIndex_ < 0)
        activeIndex_ = 0;
    // Reparenting hides a widget, so visibility is set afterwards: the first page shows and later
    // ones stay hidden.
    page->setVisible(page == activePage());
    placePages();
    update();
}

OfficePage* OfficePager::page(int index) const
{
    if (index < 0 || index >= pageCount())
        return nullptr;
    return pages_[index];
}

void OfficePager::showOnly(int index)
{
    for (int i = 0; i < pageCount(); ++i)
        pages_[i]->setVisible(i == index);
    if (OfficePage* p = page(index))
        p->raise();
}

void OfficePager::setActivePageIndex(int index)
{
    if (!page(index))
        return;
    // Saved before activeIndex_ is overwritten, because the announcement needs the index that was
    // active until now.
    const int previous = activeIndex_;
    activeIndex_ = index;
    showOnly(index);
    update();
    announcePageTabs(*this, previous);
}

void OfficePager::changeActivePage(int index)
{
    if (!page(index) || index == activeIndex_)
        return;
    if (!loading_ && onChanging_) {
        bool allowChange = true;
        // No state has changed yet, so a refusal needs nothing undone.
        onChanging_(this, activeIndex_, index, allowChange);
        if (!allowChange)
            return;
    }
    // activePage() looks up activeIndex_, so the old page must be hidden before the index moves
    // on.
    if (OfficePage* old = activePage())
        old->hide();
    const int previous = activeIndex_;
    activeIndex_ = index;
    OfficePage* now = activePage();
    now->show();
    now->raise();
    update();
    announcePageTabs(*this, previous);
    // Called last, so the handler already sees the new index and the new page on show; an
    // exception here leaves the new page active.
    if (!loading_ && onChange_)
        onChange_(this);
}

QRect OfficePager::tabRect(int index) const
{
    const OfficePage* wanted = page(index);
    if (!wanted || !wanted->tabVisible())
        return {};
    const QFontMetrics fm(font());
    // Tabs are laid side by side, and hidden ones take no room. With visible captions 15 and 50
    // pixels wide, the widths are max(40, 15 + 20) = 40 and 70, so the tabs start at 4 and 44 and
    // a third would start at 114.
    int x = TabStartMargin;
    for (const OfficePage* p : pages_) {
        if (!p->tabVisible())
            continue;
        const int w = std::max(MinTabWidth, fm.horizontalAdvance(p->caption()) + 2 * TabPadding);
        if (p == wanted)
            return QRect(x, TabTop, w, TabRowHeight - TabTop);
        x += w;
    }
    return {};
}

int OfficePager::tabAt(const QPoint& pos) const
{
    // A hidden tab has an empty rectangle, which contains no point, so it can never be hit.
    for (int i = 0; i < pageCount(); ++i)
        if (tabRect(i).contains(pos))
            return i;
    return -1;
}

void OfficePager::rebuildPageListMenu()
{
    // The menu owns its actions, so clearing deletes them together with their connections.
    pageListMenu_->clear();
    for (int i = 0; i < pageCount(); ++i) {
        if (!pages_[i]->tabVisible())
            continue;
        QAction* action = pageListMenu_->addAction(pages_[i]->caption());
        action->setCheckable(true);
        action->setChecked(i == activeIndex_);
        // The index is captured when the menu is filled; it keeps naming the same page because
        // pages are only appended.
        connect(action, &QAction::triggered, this, [this, i] { requestPage(i); });
    }
}

void OfficePager::setLook(const PagerLook& look)
{
    look_ = look;
    for (OfficePage* p : pages_)
        p->setLook(look);
    update();
}

void OfficePager::placePages()
{
    // Hidden pages are sized too, so switching needs no new layout. At 400 x 300 the area is 398 x
    // 272 at (1, 26), inside the border that paintEvent draws.
    const QRect area(1, TabRowHeight, width() - 2, height() - TabRowHeight - 2);
    for (OfficePage* p : pages_)
        p->setGeometry(area);
    pageListButton_->setGeometry(width() - PageListButtonSize - 4,
                                 (TabRowHeight - PageListButtonSize) / 2, PageListButtonSize,
                                 PageListButtonSize);
}

void OfficePager::resizeEvent(QResizeEvent*)
{
    placePages();
}

void OfficePager::mousePressEvent(QMouseEvent* event)
{
    const int index = tabAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0)
        requestPage(index);
}

void OfficePager::mouseMoveEvent(QMouseEvent* event)
{
    const int index = tabAt(event->position().toPoint());
    // Repaints only when the pointer crosses to another tab, not on every move.
    if (index != hotIndex_) {
        hotIndex_ = index;
        update();
    }
}

void OfficePager::leaveEvent(QEvent*)
{
    hotIndex_ = -1;
    update();
}

void OfficePager::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient row(0, 0, 0, TabRowHeight);
    // The gradient ends at the bottom of the tab row; below it the fill continues in the end
    // colour.
    row.setColorAt(0, look_.tabRowColor);
    row.setColorAt(1, look_.tabRowColorTo);
    p.fillRect(rect(), row);
    p.setPen(look_.pageBorderColor);
    p.drawRect(QRect(0, TabRowHeight - 1, width() - 1, height() - TabRowHeight));
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < pageCount(); ++i) {
        const QRect r = tabRect(i);
        if (r.isEmpty())
            continue;
        const bool active = i == activeIndex_;
        const QColor fill =
            active ? look_.tabColorSelected : (i == hotIndex_ ? look_.tabColorHot : look_.tabColor);
        p.setPen(look_.pageBorderColor);
        p.setBrush(fill);
        // The active tab reaches 3 pixels below the row. That covers the border line under it, and
        // its rounded lower corners vanish behind the page, so tab and page look joined.
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, active ? 3 : -0.5), 3, 3);
        p.setPen(active ? look_.tabTextColorSelected : look_.tabTextColor);
        p.drawText(r, Qt::AlignCenter, pages_[i]->caption());
    }
}

} // namespace quorlin
