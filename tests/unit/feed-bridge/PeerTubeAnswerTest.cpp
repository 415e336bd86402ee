// Reading the instance's answers: which videos a page keeps, which address a video plays from,
// and which answers are refused whole. Small JSON documents stand for the instance.
#include "BridgeError.h"
#include "PeerTube.h"

#include <gtest/gtest.h>

namespace {

const std::string instance = "https://videos.example";

// One search result; `fields` replaces or adds members (JSON text without braces).
std::string video(const std::string& fields = {})
{
    std::string json = R"({"uuid":"9c9de5e8-0a1e-484a-b099-e80766180a6d","name":"Clip",)"
                       R"("isLive":false,"privacy":{"id":1,"label":"Public"},)"
                       R"("state":{"id":1,"label":"Published"},)"
                       R"("thumbnailPath":"/lazy-static/thumbnails/a.jpg")";
    return json + (fields.empty() ? "" : "," + fields) + "}";
}

std::string page(const std::string& videos)
{
    return R"({"total":1,"data":[)" + videos + "]}";
}

struct KeptCase
{
    std::string name;
    std::string answer;
    std::size_t kept;
    std::string thumbnail; // of the first kept video
};

void PrintTo(const KeptCase& c, std::ostream* out)
{
    *out << c.name;
}

class SearchPageRead : public testing::TestWithParam<KeptCase>
{
};

TEST_P(SearchPageRead, KeepsWhatCanBeShownAndPlayed)
{
    const SearchPage read = readSearchPage(GetParam().answer, instance);
    ASSERT_EQ(read.videos.size(), GetParam().kept);
    if (!read.videos.empty())
        EXPECT_EQ(read.videos.front().thumbnailUrl, GetParam().thumbnail);
}

// JSON keeps the last of two members of the same name, so a field can be given again.
INSTANTIATE_TEST_SUITE_P(
    Answers, SearchPageRead,
    testing::Values(
        KeptCase{"public", page(video()), 1, instance + "/lazy-static/thumbnails/a.jpg"},
        KeptCase{"unlisted", page(video(R"("privacy":{"id":2})")), 1,
                 instance + "/lazy-static/thumbnails/a.jpg"},
        KeptCase{"private", page(video(R"("privacy":{"id":3})")), 0, ""},
        KeptCase{"internal", page(video(R"("privacy":{"id":4})")), 0, ""},
        KeptCase{"password", page(video(R"("privacy":{"id":5})")), 0, ""},
        KeptCase{"live", page(video(R"("isLive":true)")), 0, ""},
        KeptCase{"transcoding", page(video(R"("state":{"id":2})")), 0, ""},
        KeptCase{"importing", page(video(R"("state":{"id":3})")), 0, ""},
        KeptCase{"nullThumbnail", page(video(R"("thumbnailPath":null)")), 0, ""},
        KeptCase{"emptyThumbnail", page(video(R"("thumbnailPath":"")")), 0, ""},
        KeptCase{"absoluteThumbnail", page(video(R"("thumbnailPath":"https://cdn.example/t.jpg")")),
                 1, "https://cdn.example/t.jpg"},
        KeptCase{"unsafeBytesInThumbnail", page(video(R"("thumbnailPath":"/t/a b\"<é>.jpg")")), 1,
                 instance + "/t/a%20b%22%3C%C3%A9%3E.jpg"},
        KeptCase{"emptyPage", page(""), 0, ""}),
    [](const auto& info) { return info.param.name; });

struct RefusedCase
{
    std::string name;
    std::string answer;
    std::string reason;
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

class SearchPageRefused : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(SearchPageRefused, IsBadGatewayNamingTheField)
{
    try {
        readSearchPage(GetParam().answer, instance);
        FAIL() << "accepted";
    } catch (const BridgeError& error) {
        EXPECT_EQ(error.status(), 502);
        EXPECT_NE(std::string(error.what()).find(GetParam().reason), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SearchPageRefused,
    testing::Values(
        RefusedCase{"notJson", "<html>", "not JSON"}, RefusedCase{"array", "[]", "not an object"},
        RefusedCase{"noData", R"({"total":1})", "data is missing"},
        RefusedCase{"fractionalTotal", R"({"total":1.5,"data":[]})", "total is not an integer"},
        RefusedCase{"videoNotObject", page("7"), "data[0] is not an object"},
        RefusedCase{"idWithQuote", page(video(R"("uuid":"a'b")")), "data[0].uuid is not an id"},
        RefusedCase{"nameNumber", page(video(R"("name":5)")), "data[0].name is not a string"},
        RefusedCase{"thumbnailNumber", page(video(R"("thumbnailPath":5)")),
                    "thumbnailPath is not a string"},
        RefusedCase{"thumbnailScheme", page(video(R"("thumbnailPath":"file:///etc/x")")),
                    "neither a path nor an http address"},
        RefusedCase{"privacyWithoutId", page(video(R"("privacy":{"label":"Public"})")),
                    "data[0].privacy.id is missing"},
        // A video that would be left out still has to be well-formed.
        RefusedCase{"liveWithoutState", page(video(R"("isLive":true,"state":null)")),
                    "data[0].state is not an object"},
        RefusedCase{"secondVideoBroken", page(video() + "," + video(R"("isLive":"no")")),
                    "data[1].isLive is not a boolean"}),
    [](const auto& info) { return info.param.name; });

std::string file(int height, const std::string& url)
{
    return R"({"resolution":{"id":)" + std::to_string(height) + R"(},"fileUrl":")" + url + "\"}";
}

std::string details(const std::string& files, const std::string& playlists = "")
{
    return R"({"files":[)" + files + R"(],"streamingPlaylists":[)" + playlists + "]}";
}

TEST(PlayableAddress, SmallestPictureThenHlsAndNeverALocalFile)
{
    EXPECT_EQ(readPlayableAddress(details(file(0, "https://a/audio") + "," +
                                          file(1080, "https://a/1080") + "," +
                                          file(360, "https://a/360"))),
              "https://a/360");
    EXPECT_EQ(readPlayableAddress(details(file(0, "https://a/audio"))), "https://a/audio");
    EXPECT_EQ(readPlayableAddress(
                  details("", R"({"type":1,"playlistUrl":"https://a/master.m3u8","files":[]})")),
              "https://a/master.m3u8");

    const auto status = [](const std::string& answer) {
        try {
            readPlayableAddress(answer);
            return 200;
        } catch (const BridgeError& error) {
            return error.status();
        }
    };
    EXPECT_EQ(status(details("")), 404);                              // nothing yet
    EXPECT_EQ(status(details(file(240, "file:///etc/passwd"))), 502); // not for mpv to open
    EXPECT_EQ(status(details(file(240, "https://a/b c"))), 502);      // a blank in an address
    EXPECT_EQ(status(details("", R"({"type":1,"playlistUrl":"/relative.m3u8"})")), 502);
    EXPECT_EQ(status(R"({"files":[]})"), 502);                       // streamingPlaylists missing
    EXPECT_EQ(status(details(R"({"fileUrl":"https://a/x"})")), 502); // resolution missing
}

} // namespace
