// The options the player core runs with that keep addresses from the network from starting
// anything beyond playback.
#include "MediaTestSupport.h"
#include "mpv/MpvPlayer.h"

#include <gtest/gtest.h>
#include <mpv/client.h>
#include <string>

using namespace quorlin;

namespace {

std::string option(mpv_handle* mpv, const char* name)
{
    char* value = mpv_get_property_string(mpv, name);
    std::string text = value ? value : "<unavailable>";
    mpv_free(value);
    return text;
}

TEST(MpvOptions, NoDownloaderScriptsOrUserConfiguration)
{
    useHeadlessMpv();
    auto player = MpvPlayer::create();
    ASSERT_NE(player, nullptr);
    mpv_handle* mpv = player->handle();
    // No youtube-dl/yt-dlp process for any address, no Lua scripts, no user's mpv.conf.
    EXPECT_EQ(option(mpv, "options/ytdl"), "no");
    EXPECT_EQ(option(mpv, "options/load-scripts"), "no");
    EXPECT_EQ(option(mpv, "options/config"), "no");
    EXPECT_EQ(option(mpv, "options/input-default-bindings"), "no");
}

} // namespace
