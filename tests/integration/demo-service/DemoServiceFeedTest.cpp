#include "DemoServiceProcess.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <memory>
#include <set>

namespace {

struct Entry
{
    std::string title;
    std::string playerUrl;
    std::vector<std::string> thumbnails;
};

struct Feed
{
    std::string rootName;
    std::string rootNamespace;
    long totalResults = -1;
    std::vector<Entry> entries;
};

std::string text(xmlNode* node)
{
    std::unique_ptr<xmlChar, void (*)(void*)> content(xmlNodeGetContent(node), xmlFree);
    return content ? reinterpret_cast<const char*>(content.get()) : "";
}

std::string attribute(xmlNode* node, const char* name)
{
    std::unique_ptr<xmlChar, void (*)(void*)> value(
        xmlGetProp(node, reinterpret_cast<const xmlChar*>(name)), xmlFree);
    return value ? reinterpret_cast<const char*>(value.get()) : "";
}

// The qualified name as written, as the player matches it ("media:group").
std::string qualifiedName(xmlNode* node)
{
    std::string name = reinterpret_cast<const char*>(node->name);
    if (node->ns && node->ns->prefix)
        name = reinterpret_cast<const char*>(node->ns->prefix) + (":" + name);
    return name;
}

std::vector<xmlNode*> children(xmlNode* parent, const std::string& name)
{
    std::vector<xmlNode*> found;
    for (xmlNode* child = parent->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && qualifiedName(child) == name)
            found.push_back(child);
    }
    return found;
}

Feed parseFeed(const std::string& body)
{
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
        xmlReadMemory(body.data(), static_cast<int>(body.size()), "feed.xml", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    if (!doc)
        throw std::runtime_error("feed is not well-formed XML");
    xmlNode* root = xmlDocGetRootElement(doc.get());
    Feed feed;
    feed.rootName = reinterpret_cast<const char*>(root->name);
    feed.rootNamespace = root->ns ? reinterpret_cast<const char*>(root->ns->href) : "";
    for (xmlNode* total : children(root, "openSearch:totalResults"))
        feed.totalResults = std::stol(text(total));
    for (xmlNode* entry : children(root, "entry")) {
        Entry item;
        const auto groups = children(entry, "media:group");
        if (groups.size() != 1)
            throw std::runtime_error("entry without one media:group");
        for (xmlNode* title : children(groups[0], "media:title"))
            item.title = text(title);
        for (xmlNode* player : children(groups[0], "media:player"))
            item.playerUrl = attribute(player, "url");
        for (xmlNode* thumbnail : children(groups[0], "media:thumbnail"))
            item.thumbnails.push_back(attribute(thumbnail, "url"));
        feed.entries.push_back(item);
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
    static Feed feed(const std::string& query, int start = 1)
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
    const Feed page1 = parseFeed(first.body);
    EXPECT_EQ(page1.rootName, "feed");
    EXPECT_EQ(page1.rootNamespace, "http://www.w3.org/2005/Atom");
    EXPECT_EQ(page1.totalResults, 45);
    const Feed page2 = feed("demo", 21);
    const Feed page3 = feed("demo", 41);
    ASSERT_EQ(page1.entries.size(), 20u);
    ASSERT_EQ(page2.entries.size(), 20u);
    ASSERT_EQ(page3.entries.size(), 5u);
    std::set<std::string> ids;
    for (const Feed* page : {&page1, &page2, &page3}) {
        for (const Entry& entry : page->entries)
            ids.insert(idOf(entry.playerUrl));
    }
    EXPECT_EQ(ids.size(), 45u) << "pages overlap";
    EXPECT_TRUE(feed("demo", 61).entries.empty());
}

TEST_F(DemoServiceFeed, EntriesCarryPlayerAndFourThumbnailsOfTheirId)
{
    for (const Entry& entry : feed("demo").entries) {
        const std::string id = idOf(entry.playerUrl);
        EXPECT_EQ(entry.playerUrl, service->endpoint() + "/watch?v=" + id);
        ASSERT_EQ(entry.thumbnails.size(), 4u) << id;
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(entry.thumbnails[static_cast<std::size_t>(n)],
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
    const Feed found = parseFeed(answer.body);
    ASSERT_EQ(found.entries.size(), 1u);
    EXPECT_EQ(found.entries[0].title, "Rock & Roll <Live>");
    const Feed quoted = feed("quoted");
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
    const Feed found = feed(GetParam().query);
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
