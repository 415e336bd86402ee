// The players' clock text, beside the pane's seek bar and on the disc's bar, across its
// boundaries: a minute, an hour, ten hours.
#include "playback/ClockText.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

struct ClockCase
{
    double seconds;
    const char* text;
};

class ClockTextTest : public testing::TestWithParam<ClockCase>
{
};

TEST_P(ClockTextTest, ReadsAsAPlayerShowsIt)
{
    EXPECT_EQ(clockText(GetParam().seconds).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Times, ClockTextTest,
                         testing::Values(ClockCase{0, "0:00"}, ClockCase{-3, "0:00"},
                                         ClockCase{9.99, "0:09"}, ClockCase{59.9, "0:59"},
                                         ClockCase{60, "1:00"}, ClockCase{3599.5, "59:59"},
                                         ClockCase{3600, "1:00:00"}, ClockCase{3900, "1:05:00"},
                                         ClockCase{3661, "1:01:01"},
                                         ClockCase{36000 + 59 * 60 + 9, "10:59:09"}));

} // namespace
