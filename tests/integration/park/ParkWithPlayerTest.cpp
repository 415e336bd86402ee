// Rows of the page-change table with the real movie control: libmpv without picture or sound
// plays 3-second clips served by the fixture's web site. Whether a movie "is playing" is where
// the parking decision meets the player: while a movie plays, and once it has ended.
#include "MainFormFixture.h"
#include "MediaTestSupport.h"
#include "flashplayer/FlashPlayer.h"
#include "htmlviewer/HtmlViewer.h"
#include "widgets/OfficeComboBox.h"
#include "widgets/OfficePager.h"

#include <QFile>

using namespace quorlin;

namespace {

constexpr int DvdPage = 0;
constexpr int SearchPage = 1;

std::string fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

class ParkWithPlayer : public MainFormFixture
{
  protected:
    void SetUp() override
    {
        useHeadlessMpv();
        createMovies = [] { return createFlashPlayer(); };
        serveFeed(feedOf(web(), {{"aaa", "A clip"}}));
        const std::string clip = fileBytes(testMediaDir() + QStringLiteral("clip.webm"));
        ASSERT_FALSE(clip.empty()) << "no test media";
        server.setHandler([clip](const RecordedRequest& request) {
            if (request.target.starts_with("/v/") || request.target == "/p.swf")
                return RawResponse::ok(clip, "video/webm");
            return RawResponse::ok(servedPicture, "image/gif");
        });
        startForm();
        goTo(SearchPage);
        form->cmbKeyword->setEditText(QStringLiteral("clip"));
        handle([this] { form->acSearchExecute(nullptr); });
        form->YouTubeViewer->clickLink(0); // "Player" of the entry
        ASSERT_TRUE(waitUntil([this] { return !requestsFor("/v/aaa").empty(); }));
    }

    void goTo(int page)
    {
        handle([this, page] { form->OfficePager->changeActivePage(page); });
    }

    std::size_t placeholderRequests() const { return requestsFor("/p.swf").size(); }
};

TEST_F(ParkWithPlayer, PlayingVideoIsParkedWhenTheDvdPageComes)
{
    ASSERT_TRUE(waitUntil([this] { return form->FlashPlayer->isPlaying(); }));
    const std::size_t placeholdersBefore = placeholderRequests();

    goTo(DvdPage);

    EXPECT_EQ(form->FlashPlayer->tag(), 20);
    EXPECT_TRUE(waitUntil([&] { return placeholderRequests() > placeholdersBefore; }));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ParkWithPlayer, VideoAtItsEndIsLeftAsItIs)
{
    ASSERT_TRUE(waitUntil([this] { return form->FlashPlayer->isPlaying(); }));
    ASSERT_TRUE(waitUntil([this] { return !form->FlashPlayer->isPlaying(); }))
        << "the 3-second clip never ended";
    const std::size_t placeholdersBefore = placeholderRequests();

    goTo(DvdPage);

    EXPECT_EQ(form->FlashPlayer->tag(), 0);
    // Back on the search page nothing parked comes back: the pane is not asked to load.
    goTo(SearchPage);
    EXPECT_EQ(form->FlashPlayer->tag(), 0);
    EXPECT_EQ(placeholderRequests(), placeholdersBefore);
    EXPECT_TRUE(errors.empty());
}

} // namespace
