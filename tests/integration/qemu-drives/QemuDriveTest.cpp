// The DVD page's drive search and the program's drive component (sysfs discovery, SG_IO, MMC)
// against drives they were not written with: QEMU's ATAPI drive on the IDE controller and its
// scsi-cd behind virtio-scsi, in a small guest booted once per drive kind. The probe in the guest
// keeps its drive component for the whole boot, as the program does, while the test changes the
// discs through QEMU between two visits of the DVD page.
#include "QemuGuest.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

// What happens at a tray before a visit.
enum class Tray {
    Keep,    // nothing
    TakeOut, // the disc is ejected
    Dvd,     // the DVD-Video disc goes in (in place of the disc there, if any)
    Cd,      // the data CD goes in
};

// What the report after the visit says of one drive: "ready R media M NAME status S protection
// P". The DVD is the two-title disc authored here: no copyright protection (0); a CD and an
// empty drive have no copyright information to give (-).
constexpr char NoDiscLine[] = "ready 0 media 0 UNKNOWN status -1 protection -";
constexpr char DvdLine[] = "ready 1 media 4 DVD-ROM status 2 protection 0";
constexpr char CdLine[] = "ready 1 media 1 CD-ROM status 2 protection -";

struct Visit
{
    const char* name;
    Tray first, second;    // trays D and E
    char letter;           // the drive letter of the media address
    bool secondProbed;     // the search went on to the second drive
    const char* states[2]; // the report of D and E after the visit
};

// One boot runs these in order: the discs stay where the rows before left them.
const Visit Visits[] = {
    {"both trays empty: both skipped, the last drive's letter",
     Tray::Keep,
     Tray::Keep,
     'E',
     true,
     {NoDiscLine, NoDiscLine}},
    {"DVD in the second drive: the second is chosen",
     Tray::Keep,
     Tray::Dvd,
     'E',
     true,
     {NoDiscLine, DvdLine}},
    {"data CD before the DVD: the CD is not taken",
     Tray::Cd,
     Tray::Keep,
     'E',
     true,
     {CdLine, DvdLine}},
    {"DVD in the first drive: chosen, the second not probed",
     Tray::Dvd,
     Tray::TakeOut,
     'D',
     false,
     {DvdLine, NoDiscLine}},
    {"DVD taken out after it was found: the removal is seen",
     Tray::TakeOut,
     Tray::Keep,
     'E',
     true,
     {NoDiscLine, NoDiscLine}},
    {"data CD put in: the change is seen, no DVD",
     Tray::Cd,
     Tray::Keep,
     'E',
     true,
     {CdLine, NoDiscLine}},
    {"DVD in place of the CD: the change is seen, found again",
     Tray::Dvd,
     Tray::Keep,
     'D',
     false,
     {DvdLine, NoDiscLine}},
};

// The first failed commands (opcode, then sense key/ASC/ASCQ, as the component logs them) that a
// drive whose disc was just changed gives the search. Each kind says it in its own way:
// - the ATAPI drive answers "no medium" (02/3A/00) to the first command after a disc went in,
//   as if the tray were still open, and "medium may have changed" (06/28/00) to the next; a disc
//   taken out is only "no medium" (02/3A/00);
// - scsi-cd raises a unit attention "no medium" (06/3A/00) when the tray opens, and after a disc
//   went in a second one, "medium may have changed" (06/28/00).
// TEST UNIT READY (00) comes first, then READ DISC INFORMATION (51) when the first answer was
// no "not ready" (key 02) that makes the component wait and ask again.
std::vector<std::string> firstFailures(DriveKind kind, Tray tray)
{
    const bool ide = kind == DriveKind::Ide;
    switch (tray) {
    case Tray::Keep:
        return {};
    case Tray::TakeOut:
        if (ide)
            return {"00 check condition 02/3A/00"};
        return {"00 check condition 06/3A/00", "51 check condition 02/3A/00"};
    case Tray::Dvd:
    case Tray::Cd:
        if (ide)
            return {"00 check condition 02/3A/00", "00 check condition 06/28/00"};
        return {"00 check condition 06/3A/00", "51 check condition 06/28/00"};
    }
    return {};
}

// The failed commands the search logged for one drive, in order.
std::vector<std::string> failuresOf(const std::vector<std::string>& search, char letter)
{
    const std::string prefix = std::string("debug ") + letter + " command ";
    std::vector<std::string> failures;
    for (const auto& line : search) {
        if (line.starts_with(prefix))
            failures.push_back(line.substr(prefix.size()));
    }
    return failures;
}

bool contains(const std::vector<std::string>& lines, const std::string& wanted)
{
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += "  " + line + "\n";
    return text;
}

class QemuDrives : public testing::TestWithParam<DriveKind>
{
  protected:
    void change(QemuGuest& guest, int drive, Tray tray)
    {
        const std::string discs = QUORLIN_QEMU_DISCS_DIR;
        switch (tray) {
        case Tray::Keep:
            break;
        case Tray::TakeOut:
            guest.eject(drive);
            break;
        case Tray::Dvd:
            guest.insert(drive, discs + "/dvd-video.iso");
            break;
        case Tray::Cd:
            guest.insert(drive, discs + "/data-cd.iso");
            break;
        }
    }
};

TEST_P(QemuDrives, VisitsOfTheDvdPageWhileDiscsChange)
{
    const std::string guestDir = QUORLIN_QEMU_GUEST_DIR;
    const std::string work = guestDir + (GetParam() == DriveKind::Ide ? "/run-ide" : "/run-scsi");
    std::filesystem::create_directories(work);
    QemuGuest guest(GetParam(), 2, {guestDir + "/kernel/vmlinuz", guestDir + "/initramfs.cpio.gz"},
                    work);

    const auto listing = guest.waitForProbe();
    ASSERT_TRUE(contains(listing, "access 1")) << joined(listing);
    const auto drives = std::count_if(listing.begin(), listing.end(),
                                      [](const auto& line) { return line.starts_with("drive "); });
    ASSERT_EQ(drives, 2) << joined(listing);
    EXPECT_TRUE(listing[1].starts_with("drive D /dev/sr0 ")) << joined(listing);
    EXPECT_TRUE(listing[2].starts_with("drive E /dev/sr1 ")) << joined(listing);

    for (const Visit& visit : Visits) {
        SCOPED_TRACE(visit.name);
        change(guest, 0, visit.first);
        change(guest, 1, visit.second);

        const auto search = guest.ask("visit");
        const auto report = guest.ask("report");
        const std::string trace = "search:\n" + joined(search) + "report:\n" + joined(report);

        EXPECT_TRUE(
            contains(search, std::string("address ") + visit.letter + ":\\VIDEO_TS\\VIDEO_TS.IFO"))
            << trace;
        EXPECT_EQ(contains(search, "select E"), visit.secondProbed) << trace;
        for (int n = 0; n < 2; ++n) {
            const char letter = static_cast<char>('D' + n);
            EXPECT_TRUE(contains(report, std::string("state ") + letter + " " + visit.states[n]))
                << trace;
            if (!contains(search, std::string("select ") + letter))
                continue;
            const auto failures = failuresOf(search, letter);
            const auto expected = firstFailures(GetParam(), n == 0 ? visit.first : visit.second);
            if (expected.empty()) {
                // Nothing changed: no unit attention, whatever else the drive says.
                for (const auto& failure : failures)
                    EXPECT_EQ(failure.find("condition 06/"), std::string::npos) << trace;
            } else {
                ASSERT_GE(failures.size(), expected.size()) << trace;
                EXPECT_EQ(std::vector(failures.begin(), failures.begin() + expected.size()),
                          expected)
                    << trace;
            }
        }
    }
    // The DVD the last visit found, read through the guest's device node as the disc player
    // reads it: the two titles of 4 and 7 seconds; the empty drive has none.
    const auto titles = guest.ask("titles");
    EXPECT_TRUE(contains(titles, "titles D 4.00 7.00")) << joined(titles);
    EXPECT_TRUE(contains(titles, "titles E none")) << joined(titles);
    EXPECT_TRUE(guest.quitAndPowerOff()) << guest.console();
}

INSTANTIATE_TEST_SUITE_P(Emulated, QemuDrives,
                         testing::Values(DriveKind::Ide, DriveKind::VirtioScsi),
                         [](const auto& info) {
                             return info.param == DriveKind::Ide ? "IdeAtapi" : "VirtioScsiCd";
                         });

} // namespace
