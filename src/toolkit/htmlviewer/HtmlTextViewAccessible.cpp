/*
 * Presents the links of an HtmlTextView to assistive tools as children of the view's own
 * accessible interface. A factory registered with QAccessible builds the interface of the view,
 * which creates one for a link when that child is first asked for and keeps its id by position.
 * Both compare the view's document generation: a link interface from an earlier document reports
 * itself invalid, and the view's interface drops its old ids before it hands out children of a new
 * document. Names, places and focus are read from the view at each call, not stored.
 */
#include "htmlviewer/HtmlTextViewAccessible.h"

#include "htmlviewer/HtmlTextView.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <vector>

namespace quorlin {

namespace {

// One link of the document on view. Only the view knows it; it stops being valid when the view
// shows another document.
class AccessibleLink : public QAccessibleInterface, public QAccessibleActionInterface
{
  public:
    AccessibleLink(HtmlTextView* view, int position)
        : view_(view), position_(position), generation_(view->documentGeneration())
    {
    }

    bool isValid() const override
    {
        // The QPointer becomes null when the view is destroyed, so it is tested before anything is
        // read through it. A link made as number 3 in generation 7 turns invalid at generation 8,
        // even if the new document has a number 3 as well.
        return view_ && view_->documentGeneration() == generation_ &&
               position_ < view_->linkCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name && isValid() ? view_->linkName(position_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect area = view_->linkRect(position_);
        // Accessible rectangles are in screen coordinates, the view's are in its viewport's; only
        // the corner has to be mapped.
        return QRect(view_->viewport()->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.linked = true;
        state.focused = view_->hasFocus() && view_->focusedLink() == position_;
        state.offscreen = !view_->viewport()->rect().intersects(view_->linkRect(position_));
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The action interface is a second base with an address of its own, so the cast must come
        // before the conversion to void*.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& action) override
    {
        if (!isValid())
            return;
        if (action == pressAction())
            view_->clickLinkAt(position_);
        else if (action == setFocusAction())
            view_->focusLink(position_);
    }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        return action == pressAction() ? QStringList{QStringLiteral("Return")} : QStringList();
    }

    const HtmlTextView* view() const { return view_.data(); }
    int position() const { return position_; }

  private:
    QPointer<HtmlTextView> view_;
    int position_;
    int generation_;
};

// The view, whose children are its links in reading order.
class AccessibleLinkView : public QAccessibleWidget
{
  public:
    explicit AccessibleLinkView(HtmlTextView* view) : QAccessibleWidget(view, QAccessible::Pane) {}
    // Registered interfaces are owned by QAccessible, so dropping the ids alone would leave them
    // alive.
    ~AccessibleLinkView() override { forgetLinks(); }

    int childCount() const override { return view().linkCount(); }
    QAccessibleInterface* child(int position) const override
    {
        if (position < 0 || position >= view().linkCount())
            return nullptr;
        // Ids are kept by position only, so without this check position 0 of a new document would
        // get the interface made for the old one.
        if (generation_ != view().documentGeneration()) {
            forgetLinks();
            generation_ = view().documentGeneration();
        }
        links_.resize(static_cast<size_t>(view().linkCount()), 0);
        QAccessible::Id& id = links_[static_cast<size_t>(position)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new AccessibleLink(&view(), position));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* link = dynamic_cast<const AccessibleLink*>(child);
        // A null or foreign child fails the cast; the view is compared too, because a link of
        // another HtmlTextView passes it.
        return link && link->isValid() && link->view() == &view() ? link->position() : -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        // With an index such as -1, the range check in child() gives null.
        return view().hasFocus() ? child(view().focusedLink()) : nullptr;
    }

  private:
    HtmlTextView& view() const { return *static_cast<HtmlTextView*>(widget()); }

    // The links of an older document are gone: their interfaces are dropped, not reused.
    void forgetLinks() const
    {
        for (QAccessible::Id id : links_)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
        links_.clear();
    }

    mutable std::vector<QAccessible::Id> links_; // by position; 0 where none was asked for yet
    mutable int generation_ = -1;
};

QAccessibleInterface* htmlTextViewInterface(const QString& className, QObject* object)
{
    // Qt asks with the object's own class name and then those of its base classes, so a subclass
    // is served too; null leaves the object to other factories.
    if (className == QLatin1String(HtmlTextView::staticMetaObject.className()))
        if (auto* view = qobject_cast<HtmlTextView*>(object))
            return new AccessibleLinkView(view);
    return nullptr;
}

} // namespace

void installHtmlTextViewAccessibility()
{
    QAccessible::installFactory(htmlTextViewInterface);
}

} // namespace quorlin
