// Reaching the result list's links without a mouse: by keyboard, and by assistive tools through
// the accessibility interface.
#include "ResultDocuments.h"
#include "htmlviewer/HtmlViewer.h"

#include <QAccessible>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace quorlin;

using namespace result_documents;

namespace {

// What the hot-spot handler was given for one click.
struct HotSpot
{
    std::string src;
    QStringList attributes;
    bool operator==(const HotSpot&) const = default;
};

void PrintTo(const HotSpot& hotSpot, std::ostream* out)
{
    *out << hotSpot.src << " [" << hotSpot.attributes.join(u',').toStdString() << "]";
}

// The viewer between two other controls of a window, as the side bar has it between the
// keyword bar and the rest; the viewer shows a page of results.
class HtmlViewerKeyboard : public ::testing::Test
{
  protected:
    HtmlViewerKeyboard()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(viewer);
        layout->addWidget(after);
        viewer->setFixedSize(270, 310);
        viewer->setVerticalScrollBarOnly(true);
        viewer->setBorderless(true);
        viewer->setDefFontColor(Qt::white);
        viewer->setDefHotSpotColor(QColor(235, 21, 31));
        viewer->setDefBackground(Qt::black);
        viewer->setNoLinkUnderline(true);
        viewer->setNoSelect(true);
        viewer->setOnHotSpotClick([this](HtmlViewer*, const std::string& src, bool& handled) {
            hotSpots.push_back({src, viewer->linkAttributes()});
            handled = true;
        });
    }

    // Shows a page of the given number of entries, with the names the search code gives.
    void showResults(int entries)
    {
        ResultDocument document;
        for (int entry = 1; entry <= entries; ++entry)
            document.addEntry({"Title " + std::to_string(entry),
                               "http://v/watch?v=" + std::to_string(entry) + "&x=1",
                               "http://t/" + std::to_string(entry) + ".jpg"});
        document.finish();
        viewer->loadFromLines(document.lines(), "");
        viewer->setLinkNames(document.linkNames());
    }

    void showWindow()
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        before->setFocus(Qt::OtherFocusReason);
    }

    QTextEdit& view() { return *viewer->findChild<QTextEdit*>(); }
    QAccessibleInterface& accessibleView()
    {
        return *QAccessible::queryAccessibleInterface(&view());
    }

    // The link that has the keyboard focus, as an assistive tool finds it.
    QString focusedLinkName()
    {
        QAccessibleInterface* focused = accessibleView().focusChild();
        return focused ? focused->text(QAccessible::Name) : QString();
    }

    // Each link clicked with the mouse, in document order: what the hot-spot handler gets.
    std::vector<HotSpot> mouseClicksOnEveryLink(int links)
    {
        std::vector<HotSpot> clicks;
        for (int link = 0; link < links; ++link) {
            viewer->clickLink(link);
            clicks.push_back(hotSpots.back());
        }
        hotSpots.clear();
        return clicks;
    }

    QRect viewportOnScreen()
    {
        QWidget* viewport = view().viewport();
        return QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    }

    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    CodePage codePage{"UTF-8"};
    HtmlViewer* viewer = new HtmlViewer(codePage, &window);
    QLineEdit* after = new QLineEdit(&window);
    std::vector<HotSpot> hotSpots;
};

TEST_F(HtmlViewerKeyboard, TabReachesEveryLinkInReadingOrderAndReturnClicksIt)
{
    showResults(3);
    showWindow();
    const std::vector<HotSpot> byMouse = mouseClicksOnEveryLink(7);
    const QStringList names{"Player: Title 1",  "Browser: Title 1", "Player: Title 2",
                            "Browser: Title 2", "Player: Title 3",  "Browser: Title 3",
                            "Next result"};

    QStringList reached;
    for (int link = 0; link < 7; ++link) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), &view()) << link;
        reached << focusedLinkName();
        QTest::keyClick(&view(), Qt::Key_Return);
    }
    EXPECT_EQ(reached, names);
    EXPECT_EQ(hotSpots, byMouse);

    QTest::keyClick(&view(), Qt::Key_Tab); // past the last link: on to the next control
    EXPECT_EQ(QApplication::focusWidget(), after);

    hotSpots.clear();
    reached.clear();
    for (int link = 6; link >= 0; --link) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), &view()) << link;
        reached.prepend(focusedLinkName());
        QTest::keyClick(&view(), Qt::Key_Space);
    }
    EXPECT_EQ(reached, names);
    EXPECT_EQ(std::vector<HotSpot>(hotSpots.rbegin(), hotSpots.rend()), byMouse);
    QTest::keyClick(&view(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
}

TEST_F(HtmlViewerKeyboard, DocumentWithoutLinksIsNoTabStop)
{
    viewer->loadFromLines(initialDocument(), "");
    showWindow();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    QTest::keyClick(after, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
}

TEST_F(HtmlViewerKeyboard, EveryKeyThatClicksGivesTheMouseClicksCall)
{
    showResults(2);
    showWindow();
    const HotSpot byMouse = mouseClicksOnEveryLink(4).at(3); // "Browser" of the second entry
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        before->setFocus(Qt::OtherFocusReason);
        for (int link = 0; link < 4; ++link)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        hotSpots.clear();
        QTest::keyClick(&view(), key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(hotSpots, std::vector<HotSpot>{byMouse}) << key;
    }
    // With a modifier held the keys are not a click.
    hotSpots.clear();
    QTest::keyClick(&view(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(hotSpots.empty());
}

TEST_F(HtmlViewerKeyboard, LinkClickedWithTheMouseIsWhereTabGoesOnFrom)
{
    showResults(3);
    showWindow();
    const QTextCursor browser = view().document()->find(QStringLiteral("Browser"));
    QTextCursor inside(view().document());
    inside.setPosition(browser.selectionStart() + 1);
    QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::NoModifier,
                      view().cursorRect(inside).center());
    ASSERT_EQ(hotSpots.size(), 1u);
    // A mouse click marks nothing, so Return and Space keep their meaning of the view.
    EXPECT_EQ(focusedLinkName(), "Browser: Title 1");
    QTest::keyClick(&view(), Qt::Key_Return);
    EXPECT_EQ(hotSpots.size(), 1u);
    QTest::keyClick(&view(), Qt::Key_Tab);
    EXPECT_EQ(focusedLinkName(), "Player: Title 2");
}

TEST_F(HtmlViewerKeyboard, FocusedLinkIsScrolledIntoView)
{
    showResults(20);
    showWindow();
    QScrollBar& scroll = *view().verticalScrollBar();
    ASSERT_GT(scroll.maximum(), 0);
    const int links = accessibleView().childCount();
    ASSERT_EQ(links, 41);

    int lowest = 0;
    for (int link = 0; link < links; ++link) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QRect shown = accessibleView().focusChild()->rect();
        EXPECT_TRUE(viewportOnScreen().contains(shown)) << link;
        EXPECT_GE(scroll.value(), lowest) << link; // going down only ever scrolls down
        lowest = scroll.value();
    }
    EXPECT_EQ(focusedLinkName(), "Next result");
    EXPECT_GT(scroll.value(), scroll.maximum() - 20);

    for (int link = links - 1; link > 0; --link)
        QTest::keyClick(&view(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedLinkName(), "Player: Title 1");
    EXPECT_TRUE(viewportOnScreen().contains(accessibleView().focusChild()->rect()));
    EXPECT_LT(scroll.value(), scroll.maximum() / 10);
}

TEST_F(HtmlViewerKeyboard, FocusedLinkIsFramedWhileTheListHasFocus)
{
    showResults(2);
    showWindow();
    QTest::keyClick(before, Qt::Key_Tab);
    QTest::keyClick(&view(), Qt::Key_Tab); // "Browser" of the first entry
    ASSERT_EQ(focusedLinkName(), "Browser: Title 1");
    // Where the word stands, found in the text rather than asked of the viewer.
    const QTextCursor found = view().document()->find(QStringLiteral("Browser"));
    QTextCursor start(view().document());
    start.setPosition(found.selectionStart());
    QTextCursor end(view().document());
    end.setPosition(found.selectionEnd());
    const QRect word(view().cursorRect(start).topLeft(), view().cursorRect(end).bottomLeft());
    const QRect around = word.adjusted(-4, -3, 4, 3);
    const QRect onScreen(view().viewport()->mapToGlobal(word.topLeft()), word.size());
    EXPECT_TRUE(accessibleView().focusChild()->rect().contains(onScreen.adjusted(1, 1, -1, -1)));
    const QImage focused = view().viewport()->grab().toImage();

    QTest::keyClick(&view(), Qt::Key_Tab);
    QTest::keyClick(&view(), Qt::Key_Tab);
    QTest::keyClick(&view(), Qt::Key_Tab); // "Next result"
    const QImage elsewhere = view().viewport()->grab().toImage();
    QTest::keyClick(&view(), Qt::Key_Tab); // out of the list
    ASSERT_EQ(QApplication::focusWidget(), after);
    const QImage unfocused = view().viewport()->grab().toImage();

    auto changed = [&](const QImage& a, const QImage& b, const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += a.pixel(x, y) != b.pixel(x, y);
        return count;
    };
    // A frame around the whole word: its long sides along the word, a short side at either end,
    // and nothing changes anywhere else.
    EXPECT_GT(changed(focused, unfocused, around), 2 * word.width());
    const QRect leftEnd(word.left() - 4, word.top(), 5, word.height());
    const QRect rightEnd(word.right() - 1, word.top(), 5, word.height());
    EXPECT_GT(changed(focused, unfocused, leftEnd), word.height() / 2);
    EXPECT_GT(changed(focused, unfocused, rightEnd), word.height() / 2);
    EXPECT_EQ(changed(focused, unfocused, unfocused.rect()), changed(focused, unfocused, around));
    // The mark moved on with the focus, and left the view with it.
    EXPECT_EQ(changed(elsewhere, unfocused, around), 0);
    EXPECT_GT(changed(elsewhere, unfocused, unfocused.rect()), 2 * word.width());
}

TEST_F(HtmlViewerKeyboard, AssistiveToolsFindNamedLinksThatPressLikeAClick)
{
    showResults(2);
    showWindow();
    const std::vector<HotSpot> byMouse = mouseClicksOnEveryLink(5);
    QAccessibleInterface& list = accessibleView();
    ASSERT_EQ(list.childCount(), 5);
    QStringList names;
    for (int link = 0; link < 5; ++link) {
        QAccessibleInterface* child = list.child(link);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->role(), QAccessible::Link);
        EXPECT_EQ(child->parent(), &list);
        EXPECT_EQ(list.indexOfChild(child), link);
        EXPECT_TRUE(child->state().focusable);
        EXPECT_FALSE(child->state().focused);
        names << child->text(QAccessible::Name);
        ASSERT_NE(child->actionInterface(), nullptr);
        child->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    EXPECT_EQ(names, (QStringList{"Player: Title 1", "Browser: Title 1", "Player: Title 2",
                                  "Browser: Title 2", "Next result"}));
    EXPECT_EQ(hotSpots, byMouse);

    // An assistive tool can move the focus to a link as well.
    list.child(2)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(QApplication::focusWidget(), &view());
    EXPECT_TRUE(list.child(2)->state().focused);
    EXPECT_EQ(list.focusChild(), list.child(2));

    // A new document has new links; the old ones are no longer valid.
    QAccessibleInterface* old = list.child(0);
    const QAccessible::Id oldId = QAccessible::uniqueId(old);
    viewer->loadFromLines({R"(<a href="a">only link</a>)"}, "");
    EXPECT_FALSE(old->isValid());
    ASSERT_EQ(list.childCount(), 1);
    EXPECT_EQ(list.child(0)->text(QAccessible::Name), "only link"); // no name given: its text
    EXPECT_EQ(QAccessible::accessibleInterface(oldId), nullptr);
}

} // namespace
