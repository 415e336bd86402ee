// A keyboard-only user on the search page: keyword, Search, then every link of the result list,
// started with Return as a click starts it; and the links as assistive tools see them.
#include "MainFormFixture.h"
#include "htmlviewer/HtmlViewer.h"
#include "widgets/GlowButton.h"
#include "widgets/OfficeComboBox.h"
#include "widgets/OfficePager.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

using namespace quorlin;

namespace {

constexpr int SearchPage = 1;

class Keyboard : public MainFormFixture
{
  protected:
    void SetUp() override
    {
        // The titles hold escaped characters, so the link names checked below also show that they
        // are decoded once: "&lt;live&gt;" reads "<live>".
        serveFeed(feedOf(web(), {{"aaa", "First &amp; best"}, {"bbb", "Second &lt;live&gt;"}}));
        // The video pane above takes keys of its own; the list still comes right after Search.
        createMovies = [this]() -> std::unique_ptr<FlashPlayer> {
            auto movie = std::make_unique<FakeMovie>(log);
            movie->widget()->setFocusPolicy(Qt::StrongFocus);
            return movie;
        };
        startForm();
        handle([this] { form->OfficePager->changeActivePage(SearchPage); });
        // Without an active window QApplication::focusWidget() is null, and press() would have
        // nothing to send its key to.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QWidget* focused() const { return QApplication::focusWidget(); }
    // Sends the key to whatever has the focus at that moment, so a run of presses follows the
    // focus as a user's would.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focused(), key, modifiers);
    }

    // The viewer hands its focus to an inner widget, and the links are children of that widget's
    // interface.
    QAccessibleInterface& resultList() const
    {
        return *QAccessible::queryAccessibleInterface(form->YouTubeViewer->focusProxy());
    }
    // Gives a null string when no link is chosen, which is how the tests tell that state from a
    // link with a name.
    QString focusedLinkName() const
    {
        QAccessibleInterface* link = resultList().focusChild();
        return link ? link->text(QAccessible::Name) : QString();
    }

    // The names of every link an assistive tool finds below the window.
    static void collectLinks(QAccessibleInterface& node, QStringList& names)
    {
        // Each node is taken before its children, so the names come in the order of the tree.
        if (node.role() == QAccessible::Link)
            names << node.text(QAccessible::Name);
        for (int child = 0; child < node.childCount(); ++child)
            if (QAccessibleInterface* inner = node.child(child))
                collectLinks(*inner, names);
    }
};

TEST_F(Keyboard, SearchAndEveryResultLinkByKeyboardAlone)
{
    // The combo box may pass its focus on to an inner widget; the focus must be on whichever of
    // the two takes the keys.
    ASSERT_EQ(focused(),
              form->cmbKeyword->focusProxy() ? form->cmbKeyword->focusProxy() : form->cmbKeyword);
    QTest::keyClicks(focused(), QStringLiteral("cats"));
    press(Qt::Key_Return);
    // The search is over when the key press returns, so the request can be counted without
    // waiting.
    ASSERT_EQ(feedRequests().size(), 1u);

    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), form->btnSearch);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), form->YouTubeViewer->focusProxy());
    EXPECT_EQ(focusedLinkName(), "Player: First & best");

    log.clear();
    press(Qt::Key_Return);
    EXPECT_EQ(form->YouTubeViewer->linkAttributes(),
              (QStringList{QString::fromStdString("HREF=" + web() + "/watch?v=aaa"), "ID=player"}));
    EXPECT_TRUE(log.has(log.currentMovie("load 0 " + web() + "/v/aaa&autoplay=1")));

    press(Qt::Key_Tab);
    EXPECT_EQ(focusedLinkName(), "Browser: First & best");
    press(Qt::Key_Space);
    // Space starts a link as Return does. The single entry also shows that the "Player" link
    // before it opened no browser.
    EXPECT_EQ(openedInBrowser,
              std::vector<QString>{QString::fromStdString(web() + "/watch?v=aaa")});

    // From the first result's "Browser" link, past the second's "Player" link, to its "Browser"
    // link.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedLinkName(), "Browser: Second <live>");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedLinkName(), "Player: Second <live>");
    press(Qt::Key_Return);
    EXPECT_TRUE(log.has(log.currentMovie("load 0 " + web() + "/v/bbb&autoplay=1")));
    EXPECT_EQ(log.liveMovieControls, 1);

    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedLinkName(), "Next result");
    press(Qt::Key_Return);
    ASSERT_EQ(feedRequests().size(), 2u);
    // With 20 results to a page, the page of index 1 starts at 1 * 20 + 1 = 21.
    EXPECT_EQ(feedRequests()[1].target, "/feeds/api/videos?vq=cats&start-index=21&max-results=20");
    EXPECT_EQ(form->PageIndex, 1);
    EXPECT_TRUE(errors.empty());

    // The next page starts with no link chosen: Tab goes to its first, Shift+Tab back out.
    EXPECT_EQ(focused(), form->YouTubeViewer->focusProxy());
    EXPECT_EQ(focusedLinkName(), QString());
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), form->btnSearch);
    // One Tab both enters the list and chooses its first link. The names are those of the first
    // page because the server gives the same feed again.
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedLinkName(), "Player: First & best");
}

TEST_F(Keyboard, AssistiveToolsFindTheResultLinksByName)
{
    // Runs the search without any key, so the links must be found whether or not the list ever had
    // the focus.
    handle([this] {
        form->cmbKeyword->setEditText(QStringLiteral("cats"));
        form->acSearchExecute(nullptr);
    });
    QStringList names;
    collectLinks(*QAccessible::queryAccessibleInterface(form.get()), names);
    EXPECT_EQ(names,
              (QStringList{"Player: First & best", "Browser: First & best", "Player: Second <live>",
                           "Browser: Second <live>", "Next result"}));

    // Pressing a link there is a click on it.
    resultList().child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Children count from 0, so child 1 is the second name above, "Browser: First & best".
    EXPECT_EQ(openedInBrowser,
              std::vector<QString>{QString::fromStdString(web() + "/watch?v=aaa")});
}

} // namespace
