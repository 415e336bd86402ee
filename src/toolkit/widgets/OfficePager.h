#pragma once

#include "widgets/WidgetLooks.h"

#include <QWidget>
#include <functional>
#include <vector>

class QToolButton;

namespace quorlin {

class OfficePage;
class PopupMenu;

// A page control with a tab row drawn in the theme's colours. Tabs show only for pages whose tab
// is visible; a page-list button at the right end of the row drops down a menu of those pages.
//
// A click on a tab or a pick from the page list only emits pageRequested: the owner decides
// where errors go and calls changeActivePage, the one routine through which the active page
// changes with events.
// Its name comes from the Windows design: see docs/glossary.md.
class OfficePager : public QWidget
{
    Q_OBJECT
  public:
    using ChangingHandler =
        std::function<void(OfficePager* sender, int fromPage, int toPage, bool& allowChange)>;
    using ChangeHandler = std::function<void(OfficePager* sender)>;

    static constexpr int TabRowHeight = 26;
    static constexpr int TabStartMargin = 4; // TabSettings.StartMargin

    explicit OfficePager(const QString& name, QWidget* parent = nullptr);

    // Appends a page in tab order; it becomes a child of the pager. The first page becomes the
    // active one.
    void addPage(OfficePage* page);
    int pageCount() const { return static_cast<int>(pages_.size()); }
    OfficePage* page(int index) const;
    int activePageIndex() const { return activeIndex_; }
    OfficePage* activePage() const { return page(activeIndex_); }

    // Design-time choice of the active page: no events.
    void setActivePageIndex(int index);

    // Nothing when index is out of range or already active. Otherwise OnChanging (which may
    // refuse), then the old page hides, the new one becomes active, shows and comes to the
    // front, then OnChange. An exception from a handler propagates; when it comes from
    // OnChanging the old page stays active. While loading, no events are raised.
    void changeActivePage(int index);

    // What a click on the tab of the page at index does: emits pageRequested.
    void requestPage(int index) { emit pageRequested(index); }

    void setOnChanging(ChangingHandler handler) { onChanging_ = std::move(handler); }
    void setOnChange(ChangeHandler handler) { onChange_ = std::move(handler); }
    void setLoading(bool loading) { loading_ = loading; }
    bool loading() const { return loading_; }

    // Where the tab of a page is drawn; empty when its tab is hidden.
    QRect tabRect(int index) const;
    QToolButton* pageListButton() const { return pageListButton_; }
    PopupMenu* pageListMenu() const { return pageListMenu_; }
    // Fills the page-list menu with the pages whose tab shows (done before each drop-down).
    void rebuildPageListMenu();

    const PagerLook& look() const { return look_; }
    void setLook(const PagerLook& look);

  signals:
    void pageRequested(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void placePages();
    int tabAt(const QPoint& pos) const;
    void showOnly(int index);

    std::vector<OfficePage*> pages_; // children of this widget
    int activeIndex_ = -1;
    int hotIndex_ = -1;
    bool loading_ = false;
    ChangingHandler onChanging_;
    ChangeHandler onChange_;
    QToolButton* pageListButton_;
    PopupMenu* pageListMenu_;
    PagerLook look_;
};

} // namespace quorlin
