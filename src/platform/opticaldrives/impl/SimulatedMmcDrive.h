#pragma once

#include "ScsiTransport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorlin {

// An MMC drive in memory, answering through the same transport seam as a real one: INQUIRY,
// TEST UNIT READY, GET CONFIGURATION, READ DISC INFORMATION and READ TOC. It keeps every command
// block it receives so a caller can see which drives were probed and with what.
// Where it can, it answers as QEMU's emulated scsi-cd drive was seen to answer: the disc
// information of a finished disc, and the unit attentions after a disc went out or in.
class SimulatedMmcDrive : public ScsiTransport
{
  public:
    struct Settings
    {
        std::string vendor = "QUORLIN";
        std::string product = "SIMULATED DRIVE";
        std::uint8_t peripheralType = 5; // CD/DVD
        bool hasMedium = true;
        // When set, the medium is the disc in this folder: it is in the drive only while the
        // folder exists, so removing the folder takes the disc out. The drive notices at its next
        // command and reports the change (see mediumProblem).
        std::string mediumFolder;
        // Commands that need the medium (TEST UNIT READY, READ DISC INFORMATION, READ TOC)
        // answer "becoming ready" (02/04/01) this many times before the drive is ready.
        int notReadyCommands = 0;
        // The profile GET CONFIGURATION reports as current; none reports profile 0.
        std::optional<std::uint16_t> currentProfile = 0x10;
        // Old drives refuse GET CONFIGURATION altogether (illegal request).
        bool supportsGetConfiguration = true;
        int discStatus = 2;
        bool erasable = false;
        bool tocReadable = true;
        // After identifying itself, every command times out.
        bool hangs = false;
        // The copyright protection system type READ DVD STRUCTURE (format 01h) reports: 0 none,
        // 1 CSS. A CD answers that command with an error.
        std::uint8_t copyrightProtection = 0;
    };

    explicit SimulatedMmcDrive(Settings settings);

    ScsiResult execute(std::span<const std::uint8_t> cdb, std::span<std::uint8_t> dataIn,
                       int timeoutMs) override;

    const std::vector<std::vector<std::uint8_t>>& receivedCommands() const { return received_; }
    int countOf(std::uint8_t opcode) const;

  private:
    ScsiResult answer(std::uint8_t opcode, std::span<std::uint8_t> dataIn);
    std::optional<ScsiResult> mediumProblem();
    bool mediumPresent() const;
    void noticeMediumChange();

    Settings settings_;
    int notReadyLeft_;
    bool mediumSeen_;
    // Unit attentions (ASC, ASCQ) still to be reported, oldest first.
    std::vector<std::pair<std::uint8_t, std::uint8_t>> attentions_;
    std::vector<std::vector<std::uint8_t>> received_;
};

} // namespace quorlin
