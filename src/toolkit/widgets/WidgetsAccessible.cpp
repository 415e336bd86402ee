/*
 * Gives Qt's accessibility layer interfaces for the office widgets. A factory, asked by Qt for a
 * widget's interface, answers for pagers, radio groups, the radio buttons directly inside them and
 * plain windows, and leaves the rest to Qt. A pager's interface makes its tab row on first need,
 * and the row makes its tabs the same way; both are registered with Qt by id, as no QObject stands
 * behind them, and are deleted down the same chain. Page changes are announced through these same
 * interfaces, so clients hear about objects they already hold.
 */
#include "widgets/WidgetsAccessible.h"

#include "widgets/OfficePage.h"
#include "widgets/OfficePager.h"
#include "widgets/OfficeRadioGroup.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QRadioButton>
#include <QWindow>
#include <map>

namespace quorlin {

namespace {

// Compares pointers only and never reads through page. The index counts hidden tabs too, so it
// differs from a tab's position among the row's children.
int indexOfPage(const OfficePager& pager, const OfficePage* page)
{
    for (int i = 0; i < pager.pageCount(); ++i)
        if (pager.page(i) == page)
            return i;
    return -1;
}

QRect onScreen(const QWidget& widget, const QRect& area)
{
    return QRect(widget.mapToGlobal(area.topLeft()), area.size());
}

// Declared ahead because tab, row and pager interfaces refer to each other in a circle: a tab
// finds its parent through the pager's interface, which is defined last.
class AccessibleTabRow;
AccessibleTabRow* tabRowOf(OfficePager* pager);

// The tab of one page. The pager draws its tabs itself, so they have no widget of their own.
class AccessiblePageTab : public QAccessibleInterface, public QAccessibleActionInterface
{
  public:
    AccessiblePageTab(OfficePager* pager, OfficePage* page) : pager_(pager), page_(page) {}

    // The order matters: pageIndex() dereferences pager_, so the pointer tests come first. A tab
    // turns invalid when its pager or page is destroyed, its tab is hidden, or the page leaves the
    // pager.
    bool isValid() const override
    {
        return pager_ && page_ && page_->tabVisible() && pageIndex() >= 0;
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return pager_ ? pager_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name && isValid() ? page_->caption() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        return isValid() ? onScreen(*pager_, pager_->tabRect(pageIndex())) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        // Leaves early because the lines below dereference pager_.
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.selected = pager_->activePageIndex() == pageIndex();
        state.invisible = !pager_->isVisible();
        return state;
    }

    // The cast is needed because the class has two bases: the caller gets a void* and reads it as
    // an action interface, so it must point at that base's part, not at the start of the object.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        // A press asks for the page as a click on its tab does: the pager's owner decides.
        if (action == pressAction() && isValid())
            pager_->requestPage(pageIndex());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    const OfficePage* page() const { return page_.data(); }

  private:
    // Precondition: pager_ is not null. The callers test isValid() first, and isValid() tests the
    // pointer itself.
    int pageIndex() const { return indexOfPage(*pager_, page_); }

    QPointer<OfficePager> pager_;
    QPointer<OfficePage> page_;
};

// The pager's row of tabs; its children are the tabs that show, in their order.
class AccessibleTabRow : public QAccessibleInterface
{
  public:
    explicit AccessibleTabRow(OfficePager* pager) : pager_(pager) {}
    // Qt's registry owns the tabs, so they are deleted by id here; the page keys are not
    // dereferenced, as a page may already be gone.
    ~AccessibleTabRow() override
    {
        for (const auto& [page, id] : tabs_)
            QAccessible::deleteAccessibleInterface(id);
    }

    bool isValid() const override { return pager_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return pager_ ? pager_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return pager_ ? QAccessible::queryAccessibleInterface(pager_.data()) : nullptr;
    }
    int childCount() const override
    {
        int count = 0;
        for (int i = 0; pager_ && i < pager_->pageCount(); ++i)
            count += pager_->page(i)->tabVisible() ? 1 : 0;
        return count;
    }
    // position counts down on visible tabs only, since && skips the decrement for hidden ones.
    // With pages visible, hidden, visible, child(1) passes page 0 (position becomes 0), skips page
    // 1 and returns the tab of page 2. A negative or too large position gives null.
    QAccessibleInterface* child(int position) const override
    {
        for (int i = 0; pager_ && i < pager_->pageCount(); ++i)
            if (pager_->page(i)->tabVisible() && position-- == 0)
                return tabOf(i);
        return nullptr;
    }
    // The inverse of child(): with pages visible, hidden, visible, the tab of page 2 is at
    // position 1. An invalid tab, or one of another pager, gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* tab = dynamic_cast<const AccessiblePageTab*>(child);
        if (!tab || !tab->isValid() || !pager_)
            return -1;
        int position = 0;
        for (int i = 0; i < pager_->pageCount(); ++i) {
            if (pager_->page(i) == tab->page())
                return position;
            position += pager_->page(i)->tabVisible() ? 1 : 0;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // x and y are screen coordinates, as is each tab's rect(), so they compare directly.
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* tab = child(i); tab->rect().contains(x, y))
                return tab;
        return nullptr;
    }

    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        return pager_ ? onScreen(*pager_, QRect(0, 0, pager_->width(), OfficePager::TabRowHeight))
                      : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::PageTabList; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invalid = !pager_;
        state.invisible = pager_ && !pager_->isVisible();
        return state;
    }

    // The tab of the page at pageIndex, or none while that tab is hidden.
    QAccessibleInterface* tabOf(int pageIndex) const
    {
        OfficePage* page = pager_ ? pager_->page(pageIndex) : nullptr;
        if (!page || !page->tabVisible())
            return nullptr;
        // A new entry starts at 0, meaning not registered yet; the reference lets the line below
        // store the id in the map. Hiding a tab leaves its entry in place, so the same interface
        // returns when it shows again.
        QAccessible::Id& id = tabs_[page];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new AccessiblePageTab(pager_, page));
        return QAccessible::accessibleInterface(id);
    }

  private:
    QPointer<OfficePager> pager_;
    // Mutable because the const child() and tabOf() fill it on demand. The page pointer serves
    // only as a key.
    mutable std::map<const OfficePage*, QAccessible::Id> tabs_;
};

// The pager: its tab row first, then its own widgets (the page-list button and the pages).
class AccessiblePager : public QAccessibleWidget
{
  public:
    explicit AccessiblePager(OfficePager* pager) : QAccessibleWidget(pager) {}
    // Deleting the row runs its destructor, which in turn deletes the tabs it registered.
    ~AccessiblePager() override
    {
        if (tabRowId_ != 0)
            QAccessible::deleteAccessibleInterface(tabRowId_);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? tabRow() : QAccessibleWidget::child(index - 1);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Compares with the row only if it exists already, so that a lookup does not create one.
        if (child == tabRowInterface())
            return 0;
        const int index = QAccessibleWidget::indexOfChild(child);
        // Qt's index moves up by one to make room for the row, so 0 becomes 1. A -1 must stay as
        // it is: shifted, it would name the tab row.
        return index < 0 ? -1 : index + 1;
    }

    AccessibleTabRow* tabRow() const
    {
        if (tabRowId_ == 0)
            tabRowId_ = QAccessible::registerAccessibleInterface(
                new AccessibleTabRow(static_cast<OfficePager*>(widget())));
        // The cast holds because this method alone sets the id, and always for an
        // AccessibleTabRow.
        return static_cast<AccessibleTabRow*>(QAccessible::accessibleInterface(tabRowId_));
    }

  private:
    const QAccessibleInterface* tabRowInterface() const
    {
        return tabRowId_ == 0 ? nullptr : QAccessible::accessibleInterface(tabRowId_);
    }

    mutable QAccessible::Id tabRowId_ = 0;
};

AccessibleTabRow* tabRowOf(OfficePager* pager)
{
    // Qt keeps one interface per object, so repeated calls reach the same row. The cast gives null
    // if the pager's interface came from elsewhere, for instance when the factory was not
    // installed.
    auto* iface = dynamic_cast<AccessiblePager*>(QAccessible::queryAccessibleInterface(pager));
    return iface ? iface->tabRow() : nullptr;
}

// Defined down here because turning the row pointer into its base type needs the complete class.
QAccessibleInterface* AccessiblePageTab::parent() const
{
    return pager_ ? tabRowOf(pager_) : nullptr;
}

// The group keeps the check itself (its items are not auto-exclusive, so that no item can be
// checked at all), which Qt's own mapping takes for a row of check boxes.
class AccessibleRadioGroup : public QAccessibleWidget
{
  public:
    explicit AccessibleRadioGroup(OfficeRadioGroup* group)
        : QAccessibleWidget(group, QAccessible::Grouping)
    {
    }
    QString text(QAccessible::Text kind) const override
    {
        // A name set on the widget explicitly wins over the caption.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<OfficeRadioGroup*>(widget())->caption();
        return QAccessibleWidget::text(kind);
    }
};

QString withoutMnemonic(QString text)
{
    // Searching on from i + 1 steps over the character after the removed "&", so a doubled one
    // leaves one behind: "&Save && Exit" becomes "Save & Exit".
    for (qsizetype i = text.indexOf(u'&'); i >= 0; i = text.indexOf(u'&', i + 1))
        text.remove(i, 1);
    return text;
}

class AccessibleRadioItem : public QAccessibleWidget
{
  public:
    explicit AccessibleRadioItem(QRadioButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton)
    {
    }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return withoutMnemonic(button().text());
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button().isChecked();
        return state;
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action != pressAction())
            QAccessibleWidget::doAction(action);
        else if (button().isEnabled())
            button().click();
    }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        return action == pressAction() ? QStringList{QStringLiteral("Space")}
                                       : QAccessibleWidget::keyBindingsForAction(action);
    }

  private:
    QRadioButton& button() const { return *static_cast<QRadioButton*>(widget()); }
};

// Asked with each class name from the object's own up to QObject, before Qt's own mapping at
// each step. A window reaches the QWidget step only when nothing knew its class better (a dialog
// or a menu is taken at its own step); Qt would call it a filler.
QAccessibleInterface* widgetsInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(OfficePager::staticMetaObject.className()))
        return new AccessiblePager(static_cast<OfficePager*>(widget));
    if (className == QLatin1String(OfficeRadioGroup::staticMetaObject.className()))
        return new AccessibleRadioGroup(static_cast<OfficeRadioGroup*>(widget));
    // Only radio buttons whose direct parent is the group are taken; others get null here and fall
    // to Qt's own mapping.
    if (className == QLatin1String(QRadioButton::staticMetaObject.className()) &&
        qobject_cast<OfficeRadioGroup*>(widget->parentWidget()))
        return new AccessibleRadioItem(static_cast<QRadioButton*>(widget));
    if (className == QLatin1String(QWidget::staticMetaObject.className()) && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installWidgetsAccessibility()
{
    QAccessible::installFactory(widgetsInterface);
}

// Call this after the pager has switched, since the new page is read from the pager itself.
void announcePageTabs(OfficePager& pager, int previousIndex)
{
    if (!QAccessible::isActive())
        return;
    AccessibleTabRow* row = tabRowOf(&pager);
    if (!row)
        return;
    const int shown = pager.activePageIndex();
    if (previousIndex == shown) {
        QAccessibleEvent reordered(row, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reordered);
        return;
    }
    // In a state change event the flags name what changed, not the new value. Going from page 0 to
    // 2, both tabs send "selected", and a client reading their state() finds it off for 0 and on
    // for 2.
    QAccessible::State selected;
    selected.selected = true;
    for (int index : {previousIndex, shown}) {
        // A hidden tab has no interface, so it is passed over.
        if (QAccessibleInterface* tab = row->tabOf(index)) {
            QAccessibleStateChangeEvent changed(tab, selected);
            QAccessible::updateAccessibility(&changed);
        }
    }
}

} // namespace quorlin
