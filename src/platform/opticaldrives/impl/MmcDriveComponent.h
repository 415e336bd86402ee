#pragma once

#include "DeviceProvider.h"
#include "MmcCommands.h"
#include "opticaldrives/OpticalDrives.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorlin {

// The optical-drive component (the TMCDBurner of the Windows program): SPC/MMC commands through
// a ScsiTransport per drive, drives offered by a DeviceProvider.
//
// Choices it makes where the contract leaves room:
// - OpenDriveAccess answers true when the provider could look for drives at all, even if it
//   found none; a second call changes nothing and answers as the first did.
// - Entries read "<location> <vendor> <product> (<device node>)"; a drive that cannot be opened,
//   does not answer INQUIRY or is no CD/DVD (5) or write-once (4) device is left out.
// - Listed drives get the letters D, E, F, ... in list order; after Z they get none. Through
//   the letter table a disc's player asks that drive for its disc's copyright information.
// - DriveLetter answers '?' when no drive is current or the current one has no letter.
// - The readiness wait of ReadDiscInfo is one sleep (5000 ms unless set otherwise) followed by
//   one more TEST UNIT READY.
// - Without a usable current profile the media type comes from the disc information: erasable
//   -> CD-RW, empty or incomplete -> CD-R, otherwise a readable TOC -> CD-ROM, otherwise UNKNOWN.
class MmcDriveComponent : public OpticalDrives
{
  public:
    using DebugHandler = std::function<void(const std::string&)>;

    MmcDriveComponent(DriveLetters& letters, DeviceProvider provider);
    ~MmcDriveComponent() override;

    void setReadinessWaitMs(int milliseconds) { readinessWaitMs_ = milliseconds; }
    void setDebugHandler(DebugHandler handler) { debug_ = std::move(handler); }

    bool OpenDriveAccess(bool preferBuiltIn, const std::string& libraryPath) override;
    const std::vector<std::string>& DeviceList() const override { return deviceList_; }
    void SelectDevice(const std::string& entry) override;
    void ReadDiscInfo(TDisc& disc) override;
    bool TestUnitReady(int timeoutMs) override;
    std::uint8_t MediaType() override;
    int DiscStatus() override;
    char DriveLetter() override;

    static constexpr char NoDriveLetter = '?';

  private:
    struct Drive
    {
        std::string entry;
        char letter = NoDriveLetter;
        std::unique_ptr<ScsiTransport> transport;
    };

    void listDrives(std::vector<DriveCandidate> candidates);
    std::optional<Drive> identify(DriveCandidate& candidate);
    ScsiResult run(const mmc::Cdb& cdb, std::span<std::uint8_t> dataIn, int timeoutMs);
    // The current drive's disc information; nothing when it gives none.
    std::optional<std::vector<std::uint8_t>> readDiscInformation();
    std::uint8_t detectCdType();
    // READ DVD STRUCTURE's copyright information of that drive's disc.
    std::optional<std::uint8_t> copyrightOf(Drive& drive);
    void debug(const std::string& message) const;

    DriveLetters& letters_;
    DeviceProvider provider_;
    std::optional<bool> accessStarted_;
    std::vector<Drive> drives_;
    std::vector<std::string> deviceList_;
    Drive* current_ = nullptr;
    int readinessWaitMs_ = 5000;
    DebugHandler debug_;
};

} // namespace quorlin
