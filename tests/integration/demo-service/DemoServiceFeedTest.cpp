#include "DemoServiceProcess.h"
#include "ResultFeed.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

namespace {

// The feed, refused when an entry does not hold exactly one media:group.
ResultFeed parseFeed(const std::string& body)
{
    ResultFeed feed = parseResultFeed(body);
    for (const ResultFeedEntry& entry : feed.entries) {
        if (entry.mediaGroups != 1)
            throw std::runtime_error("entry without one media:group");
    }
    return feed;
}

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
        return fetch(service->endpoint(), "/feeds/api/videos?vq=" + query + "&start-index=" +
                                              std::to_string(start) + "&max-results=20");
    }
    static ResultFeed feed(const std::string& query, int start = 1)
    {
        const Answer answer = feedAnswer(query, start);
        EXPECT_EQ(answer.status, 200);
        return parseFeed(answer.body);
    }

    static DemoServiceProcess* service;
};

DemoServiceProcess* DemoServiceFeed::service = nullptr;

TEST_F(DemoServiceFeed, PagesTwentyEntriesAtATime)
{
    const Answer first = feedAnswer("demo");
    EXPECT_EQ(first.contentType, "application/atom+xml; charset=UTF-8");
    const ResultFeed page1 = parseFeed(first.body);
    EXPECT_EQ(page1.rootName, "feed");
    EXPECT_EQ(page1.rootNamespace, "http://www.w3.org/2005/Atom");
    EXPECT_EQ(page1.totalResults, 45);
    const ResultFeed page2 = feed("demo", 21);
    const ResultFeed page3 = feed("demo", 41);
    ASSERT_EQ(page1.entries.size(), 20u);
    ASSERT_EQ(page2.entries.size(), 20u);
    ASSERT_EQ(page3.entries.size(), 5u);
    std::set<std::string> ids;
    for (const ResultFeed* page : {&page1, &page2, &page3}) {
        for (const ResultFeedEntry& entry : page->entries)
            ids.insert(idOf(entry.playerUrl));
    }
    EXPECT_EQ(ids.size(), 45u) << "pages overlap";
    EXPECT_TRUE(feed("demo", 61).entries.empty());
}

TEST_F(DemoServiceFeed, EntriesCarryPlayerAndFourThumbnailsOfTheirId)
{
    for (const ResultFeedEntry& entry : feed("demo").entries) {
        const std::string id = idOf(entry.playerUrl);
        EXPECT_EQ(entry.playerUrl, service->endpoint() + "/watch?v=" + id);
        ASSERT_EQ(entry.thumbnailUrls.size(), 4u) << id;
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(entry.thumbnailUrls[static_cast<std::size_t>(n)],
                      service->endpoint() + "/vi/" + id + "/" + std::to_string(n) + ".jpg");
        }
        EXPECT_FALSE(entry.title.empty());
    }
}

TEST_F(DemoServiceFeed, SpecialCharactersOfTitlesAreEscaped)
{
    // The player leaves "&" unencoded in the keyword.
    const Answer answer = feedAnswer("rock%20&%20roll");
    EXPECT_NE(answer.body.find("<media:title type='plain'>Rock &amp; Roll &lt;Live&gt;</"),
              std::string::npos);
    const ResultFeed found = parseFeed(answer.body);
    ASSERT_EQ(found.entries.size(), 1u);
    EXPECT_EQ(found.entries[0].title, "Rock & Roll <Live>");
    const ResultFeed quoted = feed("quoted");
    ASSERT_EQ(quoted.entries.size(), 1u);
    EXPECT_EQ(quoted.entries[0].title, "The \"Quoted\" Clip");
}

struct KeywordCase
{
    const char* query; // as it stands after "vq="
    std::size_t entries;
};

void PrintTo(const KeywordCase& c, std::ostream* out)
{
    *out << "vq=" << testing::PrintToString(std::string(c.query));
}

class DemoServiceKeyword : public DemoServiceFeed, public testing::WithParamInterface<KeywordCase>
{
};

TEST_P(DemoServiceKeyword, MatchesWordsWithoutRegardToCase)
{
    const ResultFeed found = feed(GetParam().query);
    EXPECT_EQ(found.entries.size(), GetParam().entries) << GetParam().query;
    EXPECT_EQ(found.totalResults, static_cast<long>(GetParam().entries));
}

INSTANTIATE_TEST_SUITE_P(
    Keywords, DemoServiceKeyword,
    testing::Values(KeywordCase{"cats", 4}, KeywordCase{"CATS", 4}, KeywordCase{"%20cats%20", 4},
                    KeywordCase{"funny%20cats", 4}, KeywordCase{"cats%20playing", 1},
                    KeywordCase{"Caf%C3%A9", 1}, KeywordCase{"a+b", 0}, KeywordCase{"%E9", 0},
                    KeywordCase{"\x80", 0}, KeywordCase{"%5Bx%5D", 0}, KeywordCase{"50%25", 0},
                    KeywordCase{"nothingmatches", 0}));

} // namespace
