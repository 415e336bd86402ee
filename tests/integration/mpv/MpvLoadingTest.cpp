// libmpv is opened when the first player core is made, not when the program starts; a libmpv
// that cannot be used leaves the program running without video, saying why.
#include "MediaTestSupport.h"
#include "mpv/MpvPlayer.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

using namespace quorlin;

namespace {

bool libmpvMapped()
{
    std::ifstream maps("/proc/self/maps");
    EXPECT_TRUE(maps.is_open());
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/libmpv.so") != std::string::npos)
            return true;
    return false;
}

TEST(MpvLoading, LibmpvIsMappedOnlyOnceAPlayerIsMadeAndThenPlays)
{
    useHeadlessMpv();
    ASSERT_FALSE(libmpvMapped()) << "libmpv was loaded before any player was made";
    const auto player = MpvPlayer::create();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(libmpvMapped());

    // The functions found in the library drive a real playback.
    EXPECT_GE(player->command({"loadfile", (testMediaDir() + "clip.webm").toUtf8()}), 0);
    EXPECT_TRUE(waitUntil([&] { return player->number("time-pos") > 0.5; }));
}

struct UnusableLibmpv
{
    const char* name;
    const char* file;
    const char* why; // a regular expression for what stderr says after the common text
};

void PrintTo(const UnusableLibmpv& library, std::ostream* out)
{
    *out << library.file;
}

class MpvLoadingFailure : public ::testing::TestWithParam<UnusableLibmpv>
{
};

TEST_P(MpvLoadingFailure, CreateAnswersNullAndSaysWhyOnStderr)
{
    // A fresh process: the library is loaded, or not, once per process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const UnusableLibmpv& library = GetParam();
    EXPECT_EXIT(
        {
            qputenv("QUORLIN_LIBMPV", library.file);
            std::exit(MpvPlayer::create() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0),
        std::string("quorlin-player: videos cannot play, libmpv cannot be loaded: ") + library.why);
}

INSTANTIATE_TEST_SUITE_P(
    Unusable, MpvLoadingFailure,
    ::testing::Values(
        UnusableLibmpv{"Missing", "/nonexistent/libmpv.so.2",
                       "/nonexistent/libmpv.so.2: cannot open shared object file"},
        UnusableLibmpv{"OtherMajorVersion", FAKE_LIBMPV_API1,
                       ".*/libfake_libmpv_api1.so has client API 1.109, this program needs 2\\.x"},
        UnusableLibmpv{"WithoutFunctions", FAKE_LIBMPV_WITHOUT_FUNCTIONS,
                       ".*: undefined symbol: mpv_"}),
    [](const ::testing::TestParamInfo<UnusableLibmpv>& info) { return info.param.name; });

} // namespace
