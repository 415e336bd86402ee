// Whether the player runs its own bridge or asks a service the environment names, and what a
// service named by its feed alone stands for.
#include "ServiceEndpoints.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

// Environment variables belong to the whole process, so they are cleared before each test and
// again after it. Otherwise a value from the caller's shell or from an earlier test would decide
// the result.
class Endpoints : public testing::Test
{
  protected:
    void SetUp() override
    {
        // An address built into the program would answer even with the variables cleared, and the
        // expectations below would not hold.
        if (!ServiceEndpoints::builtIn().feedEndpoint.empty())
            GTEST_SKIP() << "this build names a service of its own";
        clear();
    }
    void TearDown() override { clear(); }
    static void clear()
    {
        for (const char* name : {FeedEndpointVariable, WebEndpointVariable, MakerHostVariable})
            qunsetenv(name);
    }
};

TEST_F(Endpoints, WithoutAServiceNamedThePlayersOwnBridgeAnswers)
{
    EXPECT_TRUE(ServiceEndpoints::fromBuildAndEnvironment().ownBridge());
    const ServiceEndpoints bridge = ServiceEndpoints::atBridge("http://127.0.0.1:40123");
    EXPECT_EQ(bridge.feedEndpoint, "http://127.0.0.1:40123");
    EXPECT_EQ(bridge.webEndpoint, "http://127.0.0.1:40123");
    // The maker host is the address without its scheme, but with the port kept.
    EXPECT_EQ(bridge.makerHost, "127.0.0.1:40123");
}

TEST_F(Endpoints, AServiceNamedByItsFeedAloneServesTheWebSiteAndTheMakersPageToo)
{
    qputenv(FeedEndpointVariable, "http://feed.test:8080");
    ServiceEndpoints named = ServiceEndpoints::fromBuildAndEnvironment();
    EXPECT_FALSE(named.ownBridge());
    EXPECT_EQ(named.webEndpoint, "http://feed.test:8080");
    EXPECT_EQ(named.makerHost, "feed.test:8080");

    // Values named outright win over those derived from the feed, while the feed itself stays as
    // it was.
    qputenv(WebEndpointVariable, "http://web.test");
    qputenv(MakerHostVariable, "maker.test");
    // The first result was worked out before these two variables were set, so the endpoints have
    // to be fetched again.
    named = ServiceEndpoints::fromBuildAndEnvironment();
    EXPECT_EQ(named.feedEndpoint, "http://feed.test:8080");
    EXPECT_EQ(named.webEndpoint, "http://web.test");
    EXPECT_EQ(named.makerHost, "maker.test");
}

} // namespace
