#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Disc information record that ReadDiscInfo fills.
struct TDisc
{
    bool valid = false;
    int discStatus = -1;
    std::vector<std::uint8_t> raw;
};

// Which drive (device node, or a folder standing in for a disc) each drive letter names.
// Shared by the drive component, which hands out the letters, and the disc player, which
// resolves them back.
class DriveLetters
{
public:
    void assign(char letter, std::string target) { targets_[letter] = std::move(target); }
    void clear() { targets_.clear(); }
    // Empty when the letter is not in the table.
    std::string resolve(char letter) const;

private:
    std::map<char, std::string> targets_;
};

// The optical-drive component. None of its operations raises; failures show in the results.
class OpticalDrives
{
public:
    virtual ~OpticalDrives() = default;

    // Starts access to the drives and fills DeviceList; the arguments are the Windows
    // component's (prefer built-in access, path of a SCSI library) and have no meaning here.
    virtual bool OpenDriveAccess(bool preferBuiltIn, const std::string& libraryPath) = 0;
    virtual const std::vector<std::string>& DeviceList() const = 0;
    virtual void SelectDevice(const std::string& entry) = 0;
    virtual void ReadDiscInfo(TDisc& disc) = 0;
    virtual bool TestUnitReady(int timeoutMs) = 0;
    virtual std::uint8_t MediaType() = 0; // 0..15
    virtual int DiscStatus() = 0;         // -1..3
    virtual char DriveLetter() = 0;       // not a letter when no drive is current
};

// The real component over Linux SG_IO on /dev/sr*, handing out letters from D upward.
std::unique_ptr<OpticalDrives> createOpticalDrives(DriveLetters& letters);

// Name text of a media type value ("DVD-ROM", "UNKNOWN", ...).
const char* mediaTypeName(std::uint8_t mediaType);
