/*
 * Asks a running demo service for search feeds over HTTP and checks paging, addresses, titles and
 * keyword matching as the player would read them. feedAnswer sends the request, feed checks its
 * status and parses the body, and the tests compare the parsed entries. The parameterised fixtures
 * inherit the set-up, so each suite starts its own process in the one static pointer, which works
 * because suites run one after another.
 */
#include "DemoServiceProcess.h"
#include "FeedCases.h"
#include "PlayerFeed.h"
#include "search/SearchQuery.h"

#include <gtest/gtest.h>
#include <set>

using namespace quorlin;

namespace {

// Takes what follows the last '=', so "/watch?v=abc" gives "abc". Without any '=', npos + 1 wraps
// to 0 and the whole address comes back.
std::string idOf(const std::string& playerUrl)
{
    return playerUrl.substr(playerUrl.rfind('=') + 1);
}

class DemoServiceFeed : public testing::Test
{
  protected:
    static void SetUpTestSuite() { service = new DemoServiceProcess; }
    static void TearDownTestSuite() { delete service; }

    static Answer feedAnswer(const std::string& query, int start = 1)
    {
        // The query goes in as it stands, so callers must encode it first. start counts entries
        // from 1, which makes 21 the second page.
        return fetch(service->endpoint(), "/feeds/api/videos?vq=" + query + "&start-index=" +
                                              std::to_string(start) + "&max-results=20");
    }
    static PlayerFeed feed(const std::string& query, int start = 1)
    {
        const Answer answer = feedAnswer(query, start);
        // A fatal ASSERT cannot be used in a function that returns a value, so the body is parsed
        // even after a wrong status.
        EXPECT_EQ(answer.status, 200);
        return readAsThePlayer(answer.body);
    }
    // The player's address and the default thumbnail (the one the player shows) of its id.
    static void expectAddressesOfItsId(const VideoEntry& entry)
    {
        const std::string id = idOf(entry.PlayerUrl);
        EXPECT_EQ(entry.PlayerUrl, service->endpoint() + "/watch?v=" + id);
        EXPECT_EQ(entry.ThumbnailUrl, service->endpoint() + "/vi/" + id + "/0.jpg");
    }

    static DemoServiceProcess* service;
};

DemoServiceProcess* DemoServiceFeed::service = nullptr;

TEST_F(DemoServiceFeed, PagesTwentyEntriesAtATime)
{
    const Answer first = feedAnswer("demo");
    EXPECT_EQ(first.contentType, "application/atom+xml; charset=UTF-8");
    const PlayerFeed page1 = readAsThePlayer(first.body);
    EXPECT_EQ(page1.rootName, "feed");
    EXPECT_EQ(page1.totalResults, 45);
    const PlayerFeed page2 = feed("demo", 21);
    const PlayerFeed page3 = feed("demo", 41);
    ASSERT_EQ(page1.entries.size(), 20u);
    ASSERT_EQ(page2.entries.size(), 20u);
    ASSERT_EQ(page3.entries.size(), 5u);
    std::set<std::string> ids;
    for (const PlayerFeed* page : {&page1, &page2, &page3}) {
        for (const VideoEntry& entry : page->entries)
            ids.insert(idOf(entry.PlayerUrl));
    }
    // The set drops repeated ids, so 45 is reached only when the 20 + 20 + 5 entries all differ.
    EXPECT_EQ(ids.size(), 45u) << "pages overlap";
    EXPECT_TRUE(feed("demo", 61).entries.empty());
}

TEST_F(DemoServiceFeed, EntriesCarryPlayerAndDefaultThumbnailOfTheirId)
{
    for (const VideoEntry& entry : feed("demo").entries) {
        expectAddressesOfItsId(entry);
        EXPECT_FALSE(entry.Title.empty());
    }
}

class DemoServiceFeedCase : public DemoServiceFeed, public testing::WithParamInterface<FeedCase>
{
};

TEST_P(DemoServiceFeedCase, ShowsItsTitlesWithPlayerAndThumbnailAddresses)
{
    const PlayerFeed found = feed(encodeQueryValue(GetParam().keyword));
    std::vector<std::string> titles;
    for (const VideoEntry& entry : found.entries) {
        titles.push_back(entry.Title);
        expectAddressesOfItsId(entry);
    }
    EXPECT_EQ(titles, GetParam().demoServiceTitles);
}

INSTANTIATE_TEST_SUITE_P(Feeds, DemoServiceFeedCase, testing::ValuesIn(feedCases()));

struct KeywordCase
{
    const char* query; // as it stands after "vq="
    std::size_t entries;
};

// googletest finds this by argument-dependent lookup, so it must stay in KeywordCase's namespace.
// PrintToString escapes bytes such as \x80 that would garble the output.
void PrintTo(const KeywordCase& c, std::ostream* out)
{
    *out << "vq=" << testing::PrintToString(std::string(c.query));
}

class DemoServiceKeyword : public DemoServiceFeed, public testing::WithParamInterface<KeywordCase>
{
};

TEST_P(DemoServiceKeyword, MatchesWordsWithoutRegardToCase)
{
    const PlayerFeed found = feed(GetParam().query);
    EXPECT_EQ(found.entries.size(), GetParam().entries) << GetParam().query;
    // Holds because the expected counts are below the page size of 20, so one page carries the
    // whole result.
    EXPECT_EQ(found.totalResults, static_cast<long>(GetParam().entries));
}

// %E9 alone is not valid UTF-8, unlike %C3%A9, and \x80 goes out unescaped; both must still bring
// status 200 and an empty feed.
INSTANTIATE_TEST_SUITE_P(
    Keywords, DemoServiceKeyword,
    testing::Values(KeywordCase{"cats", 4}, KeywordCase{"CATS", 4}, KeywordCase{"%20cats%20", 4},
                    KeywordCase{"funny%20cats", 4}, KeywordCase{"cats%20playing", 1},
                    KeywordCase{"Caf%C3%A9", 1}, KeywordCase{"a+b", 0}, KeywordCase{"%E9", 0},
                    KeywordCase{"\x80", 0}, KeywordCase{"%5Bx%5D", 0}, KeywordCase{"50%25", 0},
                    KeywordCase{"nothingmatches", 0}));

} // namespace
