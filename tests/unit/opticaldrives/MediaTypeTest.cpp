/*
 * Checks how a drive's report about its disc becomes the media type number and its display name.
 * Each case fills the settings of one simulated drive, and mediaTypeOf takes it through the
 * component's start, selection and query, so the whole path is exercised. The first table covers
 * profiles that map directly to a number. The last covers drives whose profile is unlisted, absent
 * or cannot be asked for, where disc status, erasability and a readable table of contents decide
 * instead.
 */
#include "MediaTypes.h"
#include "SimulatedDrives.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

// Runs MediaType against one simulated drive through the real component.
std::uint8_t mediaTypeOf(SimulatedMmcDrive::Settings settings)
{
    // The letters and drives are declared before the component, so they are destroyed after it.
    DriveLetters letters;
    SimulatedDrives drives;
    drives.add(std::move(settings), "0:0:0:0", "/dev/sr0");
    MmcDriveComponent component(letters, drives.provider());
    component.OpenDriveAccess(false, "");
    // at(0) throws when no drive was listed, so a failed start ends the test instead of reading
    // past an empty list.
    component.SelectDevice(component.DeviceList().at(0));
    return component.MediaType();
}

struct ProfileCase
{
    std::uint16_t profile;
    std::uint8_t mediaType;
    const char* name;
};

TEST(MediaTypeTest, CurrentProfileMapsToMediaType)
{
    // 0x13 and 0x14 share one name but keep separate numbers, 8 and 9, so both columns are needed.
    // The numbers skip 7.
    const ProfileCase cases[] = {
        {0x08, 1, "CD-ROM"},  {0x09, 2, "CD-R"},     {0x0A, 3, "CD-RW"},     {0x10, 4, "DVD-ROM"},
        {0x11, 5, "DVD-R"},   {0x12, 6, "DVD-RAM"},  {0x13, 8, "DVD-RW"},    {0x14, 9, "DVD-RW"},
        {0x1A, 10, "DVD+RW"}, {0x1B, 11, "DVD+R"},   {0x2B, 12, "DVD+R DL"}, {0x20, 13, "DDCD-ROM"},
        {0x21, 14, "DDCD-R"}, {0x22, 15, "DDCD-RW"},
    };
    for (const auto& c : cases) {
        // The trace shows the profile in decimal: a failure for 0x1A is reported under 26.
        SCOPED_TRACE(c.profile);
        SimulatedMmcDrive::Settings settings;
        settings.currentProfile = c.profile;
        settings.tocReadable = false; // a fall-back to CD detection would show as 0
        const std::uint8_t value = mediaTypeOf(settings);
        EXPECT_EQ(value, c.mediaType);
        EXPECT_STREQ(mediaTypeName(value), c.name);
    }
}

TEST(MediaTypeTest, NamesOfValuesNoProfileGives)
{
    EXPECT_STREQ(mediaTypeName(0), "UNKNOWN");
    EXPECT_STREQ(mediaTypeName(7), "DVD-RW");
    EXPECT_STREQ(mediaTypeName(16), "UNKNOWN");
}

struct DetectionCase
{
    const char* what;
    // An empty optional stands for a drive that reports no current profile, which differs from
    // reporting an unlisted one.
    std::optional<std::uint16_t> profile;
    bool supportsGetConfiguration;
    bool hasMedium;
    bool erasable;
    int discStatus;
    bool tocReadable;
    std::uint8_t expected;
};

// Without a profile from the table the value comes from CD-type detection, never above 3, so
// none of these media is taken for a DVD.
TEST(MediaTypeTest, UnlistedOrMissingProfileFallsBackToCdDetection)
{
    // An erasable disc gives 3 whatever its status. Otherwise blank or incomplete (0 or 1) gives
    // 2, and finished (2) gives 1 if its table of contents can be read, else 0. The last row has
    // profile 0x10, which would map to 4, but the drive cannot be asked for it.
    const DetectionCase cases[] = {
        {"DVD-R DL sequential, finished", 0x15, true, true, false, 2, true, 1},
        {"DVD-R DL jump, incomplete", 0x16, true, true, false, 1, true, 2},
        {"DVD+RW DL", 0x2A, true, true, true, 3, true, 3},
        {"no profile, finished pressed disc", std::nullopt, true, true, false, 2, true, 1},
        {"no profile, blank recordable", std::nullopt, true, true, false, 0, false, 2},
        {"no profile, rewritable", std::nullopt, true, true, true, 2, true, 3},
        {"no profile, unreadable finished disc", std::nullopt, true, true, false, 2, false, 0},
        {"no profile, no medium", std::nullopt, true, false, false, 2, true, 0},
        {"old drive without GET CONFIGURATION", 0x10, false, true, false, 2, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatedMmcDrive::Settings settings;
        settings.currentProfile = c.profile;
        settings.supportsGetConfiguration = c.supportsGetConfiguration;
        settings.hasMedium = c.hasMedium;
        settings.erasable = c.erasable;
        settings.discStatus = c.discStatus;
        settings.tocReadable = c.tocReadable;
        EXPECT_EQ(mediaTypeOf(settings), c.expected);
    }
}

} // namespace
