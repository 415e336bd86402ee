// Thumbnails of 5700 x 5700 pixels (106 KB of PNG each, 124 MB decoded) page after page, in
// turn with pages of ordinary 480 x 360 ones, searched by the real window in a child process
// whose address space may grow only a little past what it took to start. Each large one shows
// the missing box and is not kept; each ordinary one is shown and kept, and no page fails. The
// pictures, made by ImageMagick, are served from this process, so the child's limit covers only
// the window.
#include "ChildProcess.h"
#include "MainFormFixture.h"
#include "htmlviewer/HtmlViewer.h"
#include "widgets/OfficeComboBox.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/resource.h>

using namespace quorlin;

namespace {

using namespace std::chrono_literals;

constexpr char PictureSiteVariable[] = "QUORLIN_PICTURE_SITE";
constexpr int Pages = 6;
constexpr int ThumbnailsPerPage = 20;
// Room past the address space the started window holds: a few times what a page of ordinary
// thumbnails needs, and less than a fifth of what a page of the large ones took decoded.
constexpr rlim_t HeadroomBytes = rlim_t(512) << 20;

// The picture ImageMagick writes for its arguments: another encoder than the one the viewer
// decodes with, so the test shares no reading of the format with it.
std::string madeByImageMagick(const std::string& arguments)
{
    FILE* output = ::popen(("convert " + arguments).c_str(), "r");
    if (!output)
        return {};
    std::string bytes;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, output)) > 0;)
        bytes.append(buffer, n);
    return ::pclose(output) == 0 ? bytes : std::string();
}

long virtualMemoryBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return std::stol(line.substr(7)) * 1024;
    return -1;
}

// Run only as the child of the test below.
class PictureMemoryChild : public MainFormFixture
{
  protected:
    void SetUp() override
    {
        startForm();
        // From here on the window may take only the headroom more.
        const long started = virtualMemoryBytes();
        ASSERT_GT(started, 0);
        const rlimit limit{rlim_t(started) + HeadroomBytes, rlim_t(started) + HeadroomBytes};
        ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
    }

    // A search whose result list shows twenty thumbnails of that kind, new addresses each page.
    std::vector<std::string> searchPage(const std::string& kind, int page)
    {
        const char* pictures = std::getenv(PictureSiteVariable);
        std::vector<std::string> addresses, entries;
        for (int i = 0; i < ThumbnailsPerPage && pictures; ++i) {
            addresses.push_back(std::string(pictures) + "/" + kind + "/" + std::to_string(page) +
                                "/" + std::to_string(i));
            entries.push_back("<entry><media:group><media:title>Video</media:title><media:player "
                              "url='" +
                              web() + "/watch?v=1'/><media:thumbnail url='" + addresses.back() +
                              "'/></media:group></entry>");
        }
        serveFeed(feedWithEntries(entries));
        form->cmbKeyword->setEditText(QString::fromStdString(kind));
        handle([this] { form->acSearchExecute(nullptr); });
        return addresses;
    }

    int cached(const std::vector<std::string>& addresses) const
    {
        int count = 0;
        for (const std::string& address : addresses)
            count += form->YouTubeViewer->isCached(address) ? 1 : 0;
        return count;
    }
};

TEST_F(PictureMemoryChild, DISABLED_PagesOfLargeAndOrdinaryThumbnails)
{
    ASSERT_NE(std::getenv(PictureSiteVariable), nullptr);
    for (int page = 0; page < Pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const auto large = searchPage("large", page);
        ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
        EXPECT_EQ(cached(large), 0);
        const auto ordinary = searchPage("ordinary", page);
        ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
        EXPECT_EQ(cached(ordinary), ThumbnailsPerPage);
    }
}

TEST(PictureMemory, LargeThumbnailsPageAfterPageStayWithinALimitAnOrdinaryPageNeeds)
{
    const std::string large = madeByImageMagick("-size 5700x5700 xc:#00a000 png24:-");
    const std::string ordinary = madeByImageMagick("-size 480x360 xc:#00a000 jpeg:-");
    ASSERT_FALSE(ordinary.empty());
    ASSERT_GT(large.size(), 0u);
    ASSERT_LT(large.size(), 200'000u); // small on the wire: the cap on bytes does not stop it
    LoopbackHttpServer pictures([&](const RecordedRequest& request) {
        return request.target.rfind("/large/", 0) == 0 ? RawResponse::ok(large, "image/png")
                                                       : RawResponse::ok(ordinary, "image/jpeg");
    });
    const pid_t child = spawnTestOfThisProgram(
        "PictureMemoryChild.DISABLED_PagesOfLargeAndOrdinaryThumbnails",
        {std::string(PictureSiteVariable) + "=" + pictures.baseUrl(), "QT_QPA_PLATFORM=offscreen"});
    ASSERT_GT(child, 0);
    EXPECT_TRUE(childEndsWell(child, 120s));
    EXPECT_EQ(pictures.requests().size(), size_t(2 * Pages * ThumbnailsPerPage));
}

} // namespace
