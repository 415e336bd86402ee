/*
 * Covers the two text steps behind a click on a search result: cutting the video id out of a link,
 * and finding the id among a link's attribute lines. Neither reports an error; input without a
 * match gives the whole link or an empty string.
 */
#include "search/ResultActions.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

TEST(VideoIdFromLink, TakesEverythingAfterTheLastEquals)
{
    // The last equals sign counts, so a further parameter wins over v. Without one the link comes
    // back unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"http://w/watch?v=abc", "abc"},
        {"http://w/watch?v=abc&feature=xyz", "xyz"},
        {"http://w/watch/abc", "http://w/watch/abc"},
        {"http://w/watch?v=", ""},
        {"", ""},
        {"=", ""},
    };
    for (const auto& [src, id] : cases)
        EXPECT_EQ(videoIdFromLink(src), id) << src;
}

TEST(LinkIdAttribute, FirstIdLineWithoutRegardToCase)
{
    EXPECT_EQ(linkIdAttribute({"HREF=http://w/watch?v=a", "ID=player"}), "player");
    EXPECT_EQ(linkIdAttribute({"id=next", "ID=player"}), "next");
    EXPECT_EQ(linkIdAttribute({"ID=a=b"}), "a=b");
    EXPECT_EQ(linkIdAttribute({"IDX=player", "HREF=x"}), "");
    EXPECT_EQ(linkIdAttribute({}), "");
    EXPECT_EQ(linkIdAttribute({"ID=Player"}), "Player");
}

} // namespace
