// A file or an address let fall on the video pane, or handed over by the desktop's media
// controls, plays as a "Player" click's video does: a new movie control, the pane's park state
// kept, the result list and the search untouched. Anything else is refused in the pane.
#include "MainFormFixture.h"
#include "htmlviewer/HtmlViewer.h"
#include "widgets/OfficeComboBox.h"
#include "widgets/OfficePager.h"

#include <QDir>
#include <QFile>

using namespace quorlin;

namespace {

// Positions in the pager, counted from 0, as changeActivePage takes them and activePageIndex
// returns them.
constexpr int DvdPage = 0;
constexpr int SearchPage = 1;

class Drop : public MainFormFixture
{
  protected:
    // Leaves each test with a finished search for "cats" on the search page, so that there is a
    // list, a SearchText and exactly one feed request for a drop to leave alone. The log is
    // cleared last: events seen by a test are its own, but the count of movies made at start-up
    // stays.
    void SetUp() override
    {
        serveFeed(feedOf(web(), {{"aaa", "First"}, {"bbb", "Second"}}));
        startForm();
        handle([this] { form->OfficePager->changeActivePage(SearchPage); });
        form->cmbKeyword->setEditText(QStringLiteral("cats"));
        handle([this] { form->acSearchExecute(nullptr); });
        ASSERT_TRUE(errors.empty());
        // The blank in the name matters: as a URL it is written "%20", while the tests expect the
        // control to be given the plain path.
        clip = QDir(directory.path()).filePath(QStringLiteral("my clip.webm"));
        QFile file(clip);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The content is no video, but the file has to exist and be readable, since a missing or
        // unreadable one is refused.
        file.write("not looked into by the window");
        log.clear();
    }

    // Looks the control up anew on each call, because a drop that plays replaces it and a
    // reference kept from before would dangle.
    void dropOnPane(const MovieDrop& drop)
    {
        dynamic_cast<FakeMovie&>(*form->FlashPlayer).drop(drop);
    }
    void dropUrls(const QList<QUrl>& urls) { dropOnPane({urls, {}}); }
    // Covers the events since the last log.clear(). The blanks around "load" keep a longer word
    // that contains it from counting.
    bool anythingLoaded() const
    {
        for (const std::string& event : log.events)
            if (event.find(" load ") != std::string::npos)
                return true;
        return false;
    }

    QString clip;
};

TEST_F(Drop, AFileOrAWebAddressReplacesTheControlAndKeepsTheParkState)
{
    const QString list = form->YouTubeViewer->documentText();
    const struct
    {
        // Addresses come first, text second; a row fills one of the two.
        MovieDrop drop;
        std::string loads;
    } cases[] = {
        {{{QUrl::fromLocalFile(clip)}, {}}, clip.toStdString()},
        {{{QUrl(QStringLiteral("https://videos.test/w/a%20b.webm?t=1"))}, {}},
         "https://videos.test/w/a%20b.webm?t=1"},
        {{{QUrl(QStringLiteral("http://videos.test/"))}, {}}, "http://videos.test/"},
        // A browser's link dragged as text.
        {{{}, QStringLiteral(" https://videos.test/x.mp4\n")}, "https://videos.test/x.mp4"},
    };
    // Twelve drops on one window, four rows in three park states, each one meeting the control
    // that the drop before it left behind.
    for (const auto& row : cases)
        for (int parkState : {0, 20, 21}) {
            SCOPED_TRACE(row.loads + " in state " + std::to_string(parkState));
            // Set on the old control and read back below from the new one, so the state must have
            // been carried over.
            form->FlashPlayer->setTag(parkState);
            // Taken before the drop as a running total, which log.clear() does not reset.
            const int next = log.moviesCreated + 1;
            log.clear();
            dropOnPane(row.drop);
            EXPECT_EQ(log.moviesCreated, next);
            EXPECT_EQ(log.liveMovieControls, 1);
            EXPECT_EQ(form->FlashPlayer->tag(), parkState);
            // Compares the whole log, so an extra event or another order fails as well.
            EXPECT_EQ(log.events, log.movieReplacedToLoad(row.loads));
        }
    EXPECT_EQ(form->YouTubeViewer->documentText(), list);
    EXPECT_EQ(form->SearchText, "cats");
    EXPECT_EQ(form->PageIndex, 0);
    // This one request is the search made in SetUp.
    EXPECT_EQ(feedRequests().size(), 1u);
    // Videos chosen from the result list load from "/v/"; a dropped address must not be turned
    // into one of those.
    EXPECT_TRUE(requestsFor("/v/").empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(Drop, AnythingElseIsRefusedInThePaneAndNothingIsOpened)
{
    // A real folder, so that it is refused for being one and not for being missing.
    ASSERT_TRUE(QDir(directory.path()).mkdir(QStringLiteral("folder")));
    const QString folder = QDir(directory.path()).filePath(QStringLiteral("folder"));
    const QUrl file = QUrl::fromLocalFile(clip);
    const struct
    {
        const char* name;
        // The clip's path is refused as text although the same file plays as a URL: text counts
        // only when it is an http(s) address.
        MovieDrop drop;
        const char* message;
    } cases[] = {
        {"ftp",
         {{QUrl(QStringLiteral("ftp://videos.test/a.webm"))}, {}},
         "Only a file or an http(s) address can be played here"},
        {"another computer's file",
         {{QUrl(QStringLiteral("file://nas/share/a.webm"))}, {}},
         "Only a file or an http(s) address can be played here"},
        {"web address without a host",
         {{QUrl(QStringLiteral("http:a.webm"))}, {}},
         "Only a file or an http(s) address can be played here"},
        {"text",
         {{}, QStringLiteral("funny cats")},
         "Only a file or an http(s) address can be played here"},
        {"a path as text", {{}, clip}, "Only a file or an http(s) address can be played here"},
        {"two files", {{file, file}, {}}, "Drop one file or address at a time"},
        {"folder",
         {{QUrl::fromLocalFile(folder)}, {}},
         "A folder cannot be played: drop a file from it"},
        {"missing file",
         {{QUrl::fromLocalFile(clip + QStringLiteral(".gone"))}, {}},
         "This file cannot be found"},
        {"device",
         {{QUrl::fromLocalFile(QStringLiteral("/dev/zero"))}, {}},
         "This file cannot be read"},
    };
    const QString list = form->YouTubeViewer->documentText();
    for (int parkState : {0, 21})
        for (const auto& row : cases) {
            SCOPED_TRACE(row.name);
            form->FlashPlayer->setTag(parkState);
            log.clear();
            dropOnPane(row.drop);
            // The message has to be the only event, so a refused drop neither loads anything nor
            // replaces the control that shows it.
            EXPECT_EQ(log.events, std::vector<std::string>{
                                      log.currentMovie(std::string("message ") + row.message)});
            // Still the control made at start-up, after every refusal so far.
            EXPECT_EQ(log.moviesCreated, 1);
            EXPECT_EQ(form->FlashPlayer->tag(), parkState);
        }
    EXPECT_EQ(form->YouTubeViewer->documentText(), list);
    EXPECT_TRUE(errors.empty());
}

// A dropped video is parked by a change of page as a chosen one is: it plays, so the way to the
// disc loads the placeholder into its control.
TEST_F(Drop, TurningToTheDiscParksTheDroppedVideo)
{
    dropUrls({QUrl::fromLocalFile(clip)});
    log.moviePlaying = true;
    log.clear();
    handle([this] { form->OfficePager->changeActivePage(DvdPage); });
    // The placeholder is the same "/p.swf" that start-up loads.
    EXPECT_TRUE(log.has(log.currentMovie("load 0 " + web() + "/p.swf")));
    EXPECT_EQ(form->FlashPlayer->tag(), 20);
    // One control from start-up and one from the drop; parking makes no third.
    EXPECT_EQ(log.moviesCreated, 2);
}

TEST_F(Drop, TheDesktopsOpenUriPlaysOnTheSearchPage)
{
    // Starts away from the search page, so that the call itself has to turn to it.
    handle([this] { form->OfficePager->changeActivePage(DvdPage); });
    log.clear();
    // Not empty beforehand, so the check below proves that the call cleared it.
    QString refusal = QStringLiteral("unset");
    handle([&] {
        form->MediaControlsOpenUri(QUrl::fromLocalFile(clip).toString(QUrl::FullyEncoded), refusal);
    });
    EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    EXPECT_EQ(form->OfficePager->activePageIndex(), SearchPage);
    EXPECT_TRUE(log.has(log.currentMovie("load 0 " + clip.toStdString())));
    EXPECT_EQ(log.liveMovieControls, 1);

    for (const char* uri : {"ftp://videos.test/a.webm", "funny cats", "file:///dev/zero"}) {
        SCOPED_TRACE(uri);
        log.clear();
        handle([&] { form->MediaControlsOpenUri(QString::fromLatin1(uri), refusal); });
        EXPECT_FALSE(refusal.isEmpty());
        EXPECT_FALSE(anythingLoaded());
        // The start-up control and the accepted clip's; a refused address adds none.
        EXPECT_EQ(log.moviesCreated, 2);
    }
    EXPECT_TRUE(errors.empty());
}

} // namespace
