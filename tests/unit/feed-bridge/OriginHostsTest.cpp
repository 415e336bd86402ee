// The origins of a search index's videos: remembered per id, and only the newest ones.
#include "OriginHosts.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

TEST(OriginHosts, ForgetsTheOldestPastItsCapacity)
{
    OriginHosts origins(2);
    origins.remember("a", "https://one.example");
    origins.remember("b", "https://two.example");
    origins.remember("a", "https://three.example"); // seen again: updated, not added
    origins.remember("c", "https://four.example");
    EXPECT_EQ(origins.originOf("a", "https://index.example"), "https://index.example");
    EXPECT_EQ(origins.originOf("b", "https://index.example"), "https://two.example");
    EXPECT_EQ(origins.originOf("c", "https://index.example"), "https://four.example");
    EXPECT_EQ(origins.originOf("d", "https://index.example"), "https://index.example");
}

} // namespace
