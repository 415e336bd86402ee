#include "SimulatedMmcDrive.h"

#include "MmcCommands.h"

#include <algorithm>
#include <filesystem>

namespace quorlin {

namespace {

ScsiResult checkCondition(std::uint8_t key, std::uint8_t asc, std::uint8_t ascq)
{
    std::vector<std::uint8_t> sense(18, 0);
    sense[0] = 0x70; // current error, fixed format
    sense[2] = key;
    sense[7] = 10; // additional sense length
    sense[12] = asc;
    sense[13] = ascq;
    return {ScsiStatus::CheckCondition, std::move(sense), 0};
}

// Copies as much of the answer as the caller's buffer (the allocation length) takes.
ScsiResult dataAnswer(const std::vector<std::uint8_t>& answer, std::span<std::uint8_t> dataIn)
{
    const std::size_t count = std::min(answer.size(), dataIn.size());
    std::copy_n(answer.begin(), count, dataIn.begin());
    return {ScsiStatus::Good, {}, count};
}

std::uint16_t allocationLength(std::span<const std::uint8_t> cdb)
{
    if (cdb.size() == 6)
        return cdb[4];
    if (cdb.size() == 12)
        return static_cast<std::uint16_t>(cdb[8] << 8 | cdb[9]);
    return cdb.size() >= 9 ? static_cast<std::uint16_t>(cdb[7] << 8 | cdb[8]) : 0;
}

// The state of the last session beside a disc status: empty, incomplete, or complete (a
// finished disc, and the randomly writable ones).
std::uint8_t lastSessionState(int discStatus)
{
    switch (discStatus) {
    case 0:
        return 0;
    case 1:
        return 1;
    default:
        return 3;
    }
}

// The DVD profiles of MMC (DVD-ROM to DVD+R, DVD+RW DL, DVD+R DL): the discs that carry
// copyright information.
bool isDvdProfile(std::uint16_t profile)
{
    return (profile >= 0x10 && profile <= 0x1B) || profile == 0x2A || profile == 0x2B;
}

void putText(std::vector<std::uint8_t>& data, std::size_t at, std::size_t width,
             const std::string& text)
{
    for (std::size_t i = 0; i < width; ++i)
        data[at + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
}

} // namespace

SimulatedMmcDrive::SimulatedMmcDrive(Settings settings)
    : settings_(std::move(settings)), notReadyLeft_(settings_.notReadyCommands),
      mediumSeen_(mediumPresent())
{
}

int SimulatedMmcDrive::countOf(std::uint8_t opcode) const
{
    return static_cast<int>(std::count_if(received_.begin(), received_.end(),
                                          [opcode](const auto& cdb) { return cdb[0] == opcode; }));
}

ScsiResult SimulatedMmcDrive::execute(std::span<const std::uint8_t> cdb,
                                      std::span<std::uint8_t> dataIn, int)
{
    if (cdb.empty())
        return {};
    received_.emplace_back(cdb.begin(), cdb.end());
    const std::uint8_t opcode = cdb[0];
    if (settings_.hangs && opcode != mmc::opcode::Inquiry)
        return {ScsiStatus::TimedOut, {}, 0};
    noticeMediumChange();
    // A well-behaved target never fills more than the allocation length asks for.
    return answer(opcode,
                  dataIn.first(std::min<std::size_t>(dataIn.size(), allocationLength(cdb))));
}

bool SimulatedMmcDrive::mediumPresent() const
{
    if (settings_.mediumFolder.empty())
        return settings_.hasMedium;
    std::error_code error;
    return settings_.hasMedium && std::filesystem::is_directory(settings_.mediumFolder, error);
}

// QEMU's scsi-cd: the tray opening raises "no medium" (06/3A/00); a disc going in adds "medium
// may have changed" (06/28/00) behind it.
void SimulatedMmcDrive::noticeMediumChange()
{
    const bool present = mediumPresent();
    if (present == mediumSeen_)
        return;
    mediumSeen_ = present;
    attentions_ = {{0x3A, 0x00}};
    if (present)
        attentions_.push_back({0x28, 0x00});
}

// The commands that need the medium report a pending unit attention first (INQUIRY and GET
// CONFIGURATION never do), one per command.
std::optional<ScsiResult> SimulatedMmcDrive::mediumProblem()
{
    if (!attentions_.empty()) {
        const auto [asc, ascq] = attentions_.front();
        attentions_.erase(attentions_.begin());
        return checkCondition(0x06, asc, ascq);
    }
    if (!mediumPresent())
        return checkCondition(0x02, 0x3A, 0x00); // medium not present
    if (notReadyLeft_ > 0) {
        --notReadyLeft_;
        return checkCondition(0x02, 0x04, 0x01); // becoming ready
    }
    return std::nullopt;
}

ScsiResult SimulatedMmcDrive::answer(std::uint8_t opcode, std::span<std::uint8_t> dataIn)
{
    using namespace mmc::opcode;
    switch (opcode) {
    case Inquiry: {
        std::vector<std::uint8_t> data(36, 0);
        data[0] = settings_.peripheralType;
        data[1] = 0x80; // removable medium
        data[4] = 31;   // additional length
        putText(data, 8, 8, settings_.vendor);
        putText(data, 16, 16, settings_.product);
        putText(data, 32, 4, "1.00");
        return dataAnswer(data, dataIn);
    }
    case TestUnitReady:
        if (auto problem = mediumProblem())
            return *problem;
        return {ScsiStatus::Good, {}, 0};
    case GetConfiguration: {
        if (!settings_.supportsGetConfiguration)
            return checkCondition(0x05, 0x20, 0x00); // invalid command operation code
        const std::uint16_t profile = mediumPresent() ? settings_.currentProfile.value_or(0) : 0;
        // Header, then the Profile List feature (0000h) with the current profile in it.
        std::vector<std::uint8_t> data{0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0x03, 4, 0, 0, 0, 0};
        data[6] = data[12] = static_cast<std::uint8_t>(profile >> 8);
        data[7] = data[13] = static_cast<std::uint8_t>(profile & 0xFF);
        data[14] = profile != 0 ? 0x01 : 0x00;
        return dataAnswer(data, dataIn);
    }
    case ReadDiscInformation: {
        if (auto problem = mediumProblem())
            return *problem;
        // As QEMU answers for a finished disc: one session of one track, unrestricted use.
        std::vector<std::uint8_t> data(34, 0);
        data[1] = 32;
        data[2] = static_cast<std::uint8_t>((settings_.erasable ? 0x10 : 0) |
                                            lastSessionState(settings_.discStatus) << 2 |
                                            (settings_.discStatus & 0x03));
        data[3] = 1;    // first track on disc
        data[4] = 1;    // sessions
        data[5] = 1;    // first track in the last session
        data[6] = 1;    // last track in the last session
        data[7] = 0x20; // unrestricted use
        return dataAnswer(data, dataIn);
    }
    case ReadToc: {
        if (auto problem = mediumProblem())
            return *problem;
        if (!settings_.tocReadable)
            return checkCondition(0x05, 0x24, 0x00); // a blank disc has no TOC
        std::vector<std::uint8_t> data{0, 10, 1, 1, 0, 0x14, 1, 0, 0, 0, 0, 0};
        return dataAnswer(data, dataIn);
    }
    case ReadDvdStructure: {
        if (auto problem = mediumProblem())
            return *problem;
        if (!isDvdProfile(settings_.currentProfile.value_or(0)))
            return checkCondition(0x05, 0x30, 0x02); // cannot read medium: incompatible format
        // Four bytes of header (the length that follows: 6), then CPST, region mask, reserved.
        std::vector<std::uint8_t> data{0, 6, 0, 0, settings_.copyrightProtection, 0, 0, 0};
        return dataAnswer(data, dataIn);
    }
    default:
        return checkCondition(0x05, 0x20, 0x00);
    }
}

} // namespace quorlin
