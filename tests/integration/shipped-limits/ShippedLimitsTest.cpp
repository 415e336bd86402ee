// The HTTP client's bounds as the program ships them: the client made by the program's own
// wiring, read back from what it set on libcurl. The other tests shorten the time limits to run
// quickly, so only this one sees the program's own.
#include "ConfiguredLimits.h"
#include "MainFormServices.h"
#include "ServiceEndpoints.h"
#include "http/HttpClient.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

TEST(ShippedLimits, TheProgramsClientHasTheBoundsTheReadmeStates)
{
    // A service named, so that the client is the bare one (the own bridge's wraps it).
    qputenv(FeedEndpointVariable, "http://127.0.0.1:9");
    const MainFormServices services = realServices();
    qunsetenv(FeedEndpointVariable);
    const auto client =
        services.createHttpClient([](const std::function<bool()>& runEventLoop,
                                     const std::function<void()>&) { runEventLoop(); });
    const std::optional<ConfiguredLimits> limits = configuredLimitsOf(*client);
    ASSERT_TRUE(limits) << "the program's client is not the libcurl one";
    EXPECT_EQ(limits->connectMs, 30000) << "30 s to connect";
    EXPECT_EQ(limits->stallSeconds, 60) << "a minute of stall";
    EXPECT_EQ(limits->slowestBytesPerSecond, 100) << "below 100 bytes a second is a stall";
    EXPECT_EQ(limits->connectionsPerHost, 20);
    EXPECT_EQ(limits->connectionsInAll, 24);
}

} // namespace
