// Reading the instance's answers: which videos a page keeps, which address a video plays from,
// and which answers are refused whole. Small JSON documents stand for the instance.
#include "BridgeError.h"
#include "InstanceClient.h"
#include "PeerTube.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

// The address the answers are said to come from. A thumbnail given as a path is expected to be
// completed with it, unless the video belongs to another origin.
const std::string instance = "https://videos.example";

// One search result in the fields an instance gives a caller without a token (no state, files
// or streaming playlists: server/core/models/video/formatter/video-api-format.ts); `fields`
// replaces or adds members (JSON text without braces).
std::string video(const std::string& fields = {})
{
    // The defaults describe a video that is kept: public, not live and with a thumbnail. A row
    // therefore shows the effect of just the members it changes.
    std::string json = R"({"uuid":"9c9de5e8-0a1e-484a-b099-e80766180a6d","name":"Clip",)"
                       R"("url":"https://videos.example/videos/watch/9c9de5e8",)"
                       R"("isLive":false,"privacy":{"id":1,"label":"Public"},)"
                       R"("thumbnailPath":"/lazy-static/thumbnails/a.jpg")";
    // `fields` has to follow the defaults, since the later of two equal names counts: with
    // "isLive":true the object holds isLive twice and is read as live. The comma is added only
    // when there is something to add, as a trailing one would make the JSON invalid.
    return json + (fields.empty() ? "" : "," + fields) + "}";
}

// `videos` is the inside of the array, objects separated by commas, and may be empty. The total
// stays 1 however many are passed.
std::string page(const std::string& videos)
{
    return R"({"total":1,"data":[)" + videos + "]}";
}

// An item of a search index: the video on its origin, with absolute addresses there.
// A member nesting `levels` arrays, below the answer, data and the video (three levels).
std::string nested(int levels)
{
    const auto count = static_cast<std::size_t>(levels);
    return R"("extra":)" + std::string(count, '[') + std::string(count, ']');
}

// A member holding `values` numbers in one array (the array is one value more).
std::string wide(std::size_t values)
{
    std::string numbers = "0";
    for (std::size_t i = 1; i < values; ++i)
        numbers += ",0";
    return R"("extra":[)" + numbers + "]";
}

// An item of a search index: the video on its origin, with absolute addresses there.
const std::string indexed = R"("url":"http://origin.example:8080/videos/watch/9c9de5e8",)"
                            R"("thumbnailUrl":"http://origin.example:8080/lazy-static/t.jpg",)"
                            R"("embedUrl":"http://origin.example:8080/videos/embed/9c9de5e8")";

// One answer that is accepted, though its videos may be left out. Being left out is not an error:
// a private or live video gives a count of 0, where a malformed one would refuse the page.
struct KeptCase
{
    std::string name;
    std::string answer;
    std::size_t kept;
    // Not compared when `kept` is 0, so those rows leave it empty.
    std::string thumbnail; // of the first kept video
    // Empty for a video of the instance itself; an item of a search index is expected to carry the
    // scheme, host and port of its own address.
    std::string origin = {};
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the raw
// bytes of the struct.
void PrintTo(const KeptCase& c, std::ostream* out)
{
    *out << c.name;
}

class SearchPageRead : public testing::TestWithParam<KeptCase>
{
};

TEST_P(SearchPageRead, KeepsWhatCanBeShownAndPlayed)
{
    // The limit of 20 is above what any row holds, so a missing video was left out for its content
    // and not for the count.
    const SearchPage read = readSearchPage(GetParam().answer, instance, 20);
    ASSERT_EQ(read.videos.size(), GetParam().kept);
    if (!read.videos.empty()) {
        EXPECT_EQ(read.videos.front().thumbnailUrl, GetParam().thumbnail);
        EXPECT_EQ(read.videos.front().origin, GetParam().origin);
    }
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
        KeptCase{"nullThumbnail", page(video(R"("thumbnailPath":null)")), 0, ""},
        KeptCase{"emptyThumbnail", page(video(R"("thumbnailPath":"")")), 0, ""},
        KeptCase{"absoluteThumbnail", page(video(R"("thumbnailPath":"https://cdn.example/t.jpg")")),
                 1, "https://cdn.example/t.jpg"},
        KeptCase{"unsafeBytesInThumbnail", page(video(R"("thumbnailPath":"/t/a b\"<é>.jpg")")), 1,
                 instance + "/t/a%20b%22%3C%C3%A9%3E.jpg"},
        KeptCase{"emptyPage", page(""), 0, ""},
        KeptCase{"searchIndexItem", page(video(indexed)), 1,
                 "http://origin.example:8080/lazy-static/t.jpg", "http://origin.example:8080"},
        // thumbnailPath of an index item is a path on the origin, not on the index.
        KeptCase{"searchIndexItemWithPathOnly",
                 page(video(R"("url":"https://origin.example/videos/watch/a",)"
                            R"("embedUrl":"https://origin.example/videos/embed/a")")),
                 1, "https://origin.example/lazy-static/thumbnails/a.jpg",
                 "https://origin.example"},
        // The bounds of what one answer may grow to, reached but not passed: 32 levels, and
        // 50,000 values (keys count: the answer holds 24 besides the member's numbers).
        KeptCase{"nestedToTheBound", page(video(nested(29))), 1,
                 instance + "/lazy-static/thumbnails/a.jpg"},
        KeptCase{"valuesToTheBound", page(video(wide(50000 - 24))), 1,
                 instance + "/lazy-static/thumbnails/a.jpg"}),
    [](const auto& info) { return info.param.name; });

// One answer that must be refused as a whole. `reason` is a part of the error text, usually with
// the path of the offending field.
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
        readSearchPage(GetParam().answer, instance, 20);
        FAIL() << "accepted";
    } catch (const BridgeError& error) {
        EXPECT_EQ(error.status(), 502);
        EXPECT_NE(std::string(error.what()).find(GetParam().reason), std::string::npos)
            << error.what();
        // The reason reaches the user, who is told which host answered what.
        EXPECT_TRUE(std::string(error.what())
                        .starts_with("videos.example does not answer as PeerTube does: "))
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
        RefusedCase{"liveWithoutPrivacy", page(video(R"("isLive":true,"privacy":null)")),
                    "data[0].privacy is not an object"},
        RefusedCase{"indexThumbnailScheme",
                    page(video(indexed + R"(,"thumbnailUrl":"file:///etc/x")")),
                    "data[0].thumbnailUrl is not an http address"},
        RefusedCase{"indexItemWithoutOrigin", page(video(indexed + R"(,"url":"ftp://x/y")")),
                    "data[0].url is not an http address"},
        RefusedCase{"secondVideoBroken", page(video() + "," + video(R"("isLive":"no")")),
                    "data[1].isLive is not a boolean"},
        RefusedCase{"nestedPastTheBound", page(video(nested(30))),
                    "JSON nested deeper than 32 levels"},
        RefusedCase{"valuesPastTheBound", page(video(wide(50000 - 24 + 1))),
                    "JSON more than 50000 values"}),
    [](const auto& info) { return info.param.name; });

TEST(SearchPageCount, NeverGivesMoreVideosThanAsked)
{
    // The third video has a number for a name, which would refuse the page if it were read. With a
    // limit of 2 the reading has to stop before it.
    const std::string three =
        R"({"total":9,"data":[)" + video() + "," + video() + "," + video(R"("name":5)") + "]}";
    const SearchPage read = readSearchPage(three, instance, 2);
    EXPECT_EQ(read.videos.size(), 2u);
    // The total is the figure the instance reports, not the number of videos returned.
    EXPECT_EQ(read.total, 9);
}

// A file as the details give it: resolution, and width and height unless `width` is negative
// (older servers); `extra` adds members.
std::string file(int resolution, const std::string& url, int width = -1, int height = -1,
                 const std::string& extra = "")
{
    std::string json =
        R"({"resolution":{"id":)" + std::to_string(resolution) + R"(},"fileUrl":")" + url + "\"";
    // Zero counts as a given size, which is how a sound-only file is written. Without a height the
    // resolution is used: file(240, url, 426) becomes 426 x 240, and file(0, url, 0) becomes 0 x
    // 0.
    if (width >= 0)
        json += R"(,"width":)" + std::to_string(width) + R"(,"height":)" +
                std::to_string(height < 0 ? resolution : height);
    return json + (extra.empty() ? "" : "," + extra) + "}";
}

// An HLS file: its fragmented MP4 and its variant playlist.
std::string hlsFile(int resolution, int width, const std::string& extra = "")
{
    const std::string stem = "https://a/hls/x-" + std::to_string(resolution);
    return file(resolution, stem + "-fragmented.mp4", width, resolution,
                R"("playlistUrl":")" + stem + ".m3u8\"" + (extra.empty() ? "" : "," + extra));
}

std::string details(const std::string& files, const std::string& playlists = "",
                    const std::string& extra = R"("isLive":false)")
{
    // Both arrays are written even when empty, because an empty list and a missing one differ:
    // details("") is expected to give 404, an answer without streamingPlaylists 502. `extra` must
    // not be empty, as a comma follows it.
    return "{" + extra + R"(,"files":[)" + files + R"(],"streamingPlaylists":[)" + playlists + "]}";
}

std::string hls(const std::string& files)
{
    // The master playlist is the address expected when no single variant will do: none has an
    // address of its own, or the sound is in a separate file and the variant alone would be
    // silent.
    return R"({"type":1,"playlistUrl":"https://a/hls/master.m3u8","files":[)" + files + "]}";
}

struct PlayableCase
{
    std::string name;
    std::string answer;
    // 404 means a well-formed answer with nothing to play, such as a live video, even though it
    // has a master playlist. 502 means an answer that cannot be accepted, such as a file: address
    // or a missing field.
    int status;          // 200 when an address comes back
    std::string address; // the address, when one comes back
};

void PrintTo(const PlayableCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlayableAddress : public testing::TestWithParam<PlayableCase>
{
};

TEST_P(PlayableAddress, IsTheSmallestRenditionThatFillsThePane)
{
    const PlayableCase& c = GetParam();
    try {
        EXPECT_EQ(readPlayableAddress(c.answer, "videos.example"), c.address);
        EXPECT_EQ(c.status, 200);
    } catch (const BridgeError& error) {
        EXPECT_EQ(error.status(), c.status) << error.what();
        if (c.status == 502) {
            EXPECT_TRUE(std::string(error.what())
                            .starts_with("videos.example does not answer as PeerTube does: "))
                << error.what();
        }
    }
}

// The pane is 270 x 198: 240p of 16:9 (426 x 240) fills it, 144p (256 x 144) does not.
INSTANTIATE_TEST_SUITE_P(
    Details, PlayableAddress,
    testing::Values(
        PlayableCase{"webFileNotTheSmallest",
                     details(file(1080, "https://a/1080", 1920) + "," +
                             file(240, "https://a/240", 426) + "," +
                             file(144, "https://a/144", 256) + "," + file(0, "https://a/audio", 0)),
                     200, "https://a/240"},
        PlayableCase{"portraitFillsByHeight",
                     details(file(360, "https://a/360", 360, 640) + "," +
                             file(240, "https://a/240", 240, 426)),
                     200, "https://a/240"},
        PlayableCase{"oldServerWithoutSizes",
                     details(file(720, "https://a/720") + "," + file(360, "https://a/360") + "," +
                             file(144, "https://a/144")),
                     200, "https://a/360"},
        PlayableCase{"noneFillsTakesTheLargest",
                     details(file(144, "https://a/144", 256) + "," + file(0, "https://a/audio", 0)),
                     200, "https://a/144"},
        PlayableCase{"soundOnly", details(file(0, "https://a/audio")), 200, "https://a/audio"},
        PlayableCase{
            "hlsVariant",
            details("", hls(hlsFile(480, 854) + "," + hlsFile(240, 426) + "," + hlsFile(144, 256))),
            200, "https://a/hls/x-240.m3u8"},
        PlayableCase{"hlsWithoutVariantAddresses",
                     details("", hls(file(240, "https://a/hls/x-240-fragmented.mp4", 426))), 200,
                     "https://a/hls/master.m3u8"},
        PlayableCase{"hlsSoundInItsOwnGroup",
                     details("", hls(hlsFile(240, 426, R"("hasAudio":false)") + "," +
                                     hlsFile(0, 0, R"("hasVideo":false)"))),
                     200, "https://a/hls/master.m3u8"},
        PlayableCase{"live", details("", hls(""), R"("isLive":true)"), 404, ""},
        PlayableCase{"nothingYet", details(""), 404, ""},
        PlayableCase{"localFile", details(file(240, "file:///etc/passwd")), 502, ""},
        PlayableCase{"blankInAddress", details(file(240, "https://a/b c")), 502, ""},
        PlayableCase{"relativeMaster",
                     details("", R"({"type":1,"playlistUrl":"/relative.m3u8","files":[]})"), 502,
                     ""},
        PlayableCase{"variantNotHttp",
                     details("", hls(file(240, "https://a/f.mp4", 426, 240,
                                          R"("playlistUrl":"ftp://a/x-240.m3u8")"))),
                     502, ""},
        PlayableCase{"streamingPlaylistsMissing", R"({"files":[]})", 502, ""},
        PlayableCase{"resolutionMissing", details(R"({"fileUrl":"https://a/x"})"), 502, ""}),
    [](const auto& info) { return info.param.name; });

} // namespace
