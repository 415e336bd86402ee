/*
 * Lists the optical drives once and then answers questions about the disc in the selected one.
 * OpenDriveAccess fetches candidates, keeps those that identify themselves as optical drives and
 * registers their letters; SelectDevice then points current_ at one of them, and the disc queries
 * send their commands through run to that drive. Until a drive is selected, these queries give
 * their "nothing known" values. The letter table holds callbacks into this object, so it must
 * outlive the component, whose destructor clears it.
 */
#include "MmcDriveComponent.h"

#include "MediaTypes.h"
#include "SenseData.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

namespace quorlin {

namespace {

// Time allowed for the commands whose time-out the caller does not choose.
constexpr int CommandTimeoutMs = 5000;

std::string describe(const ScsiResult& result)
{
    switch (result.status) {
    case ScsiStatus::Good:
        return "good";
    case ScsiStatus::TimedOut:
        return "timed out";
    case ScsiStatus::TransportError:
        return "transport error";
    // Only this status goes on to the sense bytes below, giving for example "check condition
    // 02/3A/00" for a missing medium.
    case ScsiStatus::CheckCondition:
        break;
    }
    const SenseData sense = parseSense(result.sense);
    char text[48];
    std::snprintf(text, sizeof text, "check condition %02X/%02X/%02X", sense.key, sense.asc,
                  sense.ascq);
    return text;
}

bool isNotReady(const ScsiResult& result)
{
    return result.status == ScsiStatus::CheckCondition &&
           parseSense(result.sense).key == sense_key::NotReady;
}

// Skipping empty parts avoids doubled spaces: "0:0:0:0", "" and "SIMULATED DVD" become "0:0:0:0
// SIMULATED DVD".
std::string joinNonEmpty(std::initializer_list<std::string> parts)
{
    std::string text;
    for (const auto& part : parts) {
        if (part.empty())
            continue;
        if (!text.empty())
            text += ' ';
        text += part;
    }
    return text;
}

} // namespace

MmcDriveComponent::MmcDriveComponent(DriveLetters& letters, DeviceProvider provider)
    : letters_(letters), provider_(std::move(provider))
{
}

// The table's questions lead into this component's drives: they go with it.
MmcDriveComponent::~MmcDriveComponent()
{
    // With no drives listed this component has put nothing into the table, so it leaves the table
    // alone.
    if (!drives_.empty())
        letters_.clear();
}

bool MmcDriveComponent::OpenDriveAccess(bool, const std::string&)
{
    // The list is built no more than once, so drives_ does not change afterwards and current_ can
    // point into it.
    if (accessStarted_)
        return *accessStarted_;
    try {
        auto candidates = provider_ ? provider_() : std::nullopt;
        accessStarted_ = candidates.has_value();
        if (candidates)
            listDrives(std::move(*candidates));
        else
            debug("no drive access on this machine");
    } catch (const std::exception& error) {
        // Listing may throw after the answer was already set to true, so it is put back to false
        // here.
        accessStarted_ = false;
        debug(std::string("drive discovery failed: ") + error.what());
    }
    return *accessStarted_;
}

void MmcDriveComponent::listDrives(std::vector<DriveCandidate> candidates)
{
    char nextLetter = 'D';
    // Reserved first: the letter table's questions hold the index of their drive.
    drives_.reserve(candidates.size());
    for (auto& candidate : candidates) {
        auto drive = identify(candidate);
        if (!drive)
            continue;
        // Only accepted drives use up a letter: if the first candidate is refused, the second gets
        // D. Drives after Z are still listed and can be selected.
        if (nextLetter <= 'Z') {
            drive->letter = nextLetter++;
            // drives_.size() is the index this drive will have once it is pushed below; nothing
            // may be added to drives_ in between.
            letters_.assign(drive->letter, candidate.letterTarget,
                            [this, index = drives_.size()] { return copyrightOf(drives_[index]); });
        }
        deviceList_.push_back(drive->entry);
        drives_.push_back(std::move(*drive));
    }
}

// Asked of that drive alone: the current drive stays as the search left it.
std::optional<std::uint8_t> MmcDriveComponent::copyrightOf(Drive& drive)
{
    // run sends to current_, so this drive is swapped in for one command and the old one put back
    // before the result is examined, whichever way the method returns.
    Drive* const current = std::exchange(current_, &drive);
    std::vector<std::uint8_t> data(mmc::CopyrightInformationLength);
    const ScsiResult result = run(mmc::readCopyrightInformation(), data, CommandTimeoutMs);
    current_ = current;
    if (result.status != ScsiStatus::Good)
        return std::nullopt;
    // The buffer starts as zeros, so a short answer read in full would look like type 0, no
    // protection. Cutting it to the bytes received makes it nothing instead.
    return mmc::copyrightProtection(std::span(data).first(result.transferred));
}

std::optional<MmcDriveComponent::Drive> MmcDriveComponent::identify(DriveCandidate& candidate)
{
    if (!candidate.transport) {
        debug(candidate.deviceNode + ": cannot be opened");
        return std::nullopt;
    }
    std::array<std::uint8_t, mmc::InquiryLength> data{};
    // Sent straight through the candidate's transport, since run needs a current drive and this
    // one is not listed yet.
    const ScsiResult result = candidate.transport->execute(mmc::inquiry(), data, CommandTimeoutMs);
    const auto inquiry = result.status == ScsiStatus::Good
                             ? mmc::parseInquiry(std::span(data).first(result.transferred))
                             : std::nullopt;
    if (!inquiry) {
        debug(candidate.deviceNode + ": INQUIRY " + describe(result));
        return std::nullopt;
    }
    if (inquiry->peripheralType != mmc::device_type::CdDvd &&
        inquiry->peripheralType != mmc::device_type::WriteOnce) {
        debug(candidate.deviceNode + ": not an optical drive");
        return std::nullopt;
    }
    Drive drive;
    drive.entry = joinNonEmpty({candidate.location, inquiry->vendor, inquiry->product}) + " (" +
                  candidate.deviceNode + ")";
    // The transport changes owner only after all checks have passed; a refused candidate keeps it
    // and closes it when destroyed.
    drive.transport = std::move(candidate.transport);
    return drive;
}

void MmcDriveComponent::SelectDevice(const std::string& entry)
{
    // Cleared first, so an unknown entry leaves no drive selected rather than the previous one.
    current_ = nullptr;
    for (auto& drive : drives_) {
        if (drive.entry == entry) {
            current_ = &drive;
            return;
        }
    }
    debug("no drive named " + entry);
}

// Needs a non-null current_ and a command of at least one byte; the callers see to both. Failures
// are reported to the debug handler but still returned for the caller to judge.
ScsiResult MmcDriveComponent::run(const mmc::Cdb& cdb, std::span<std::uint8_t> dataIn,
                                  int timeoutMs)
{
    ScsiResult result = current_->transport->execute(cdb, dataIn, timeoutMs);
    if (result.status != ScsiStatus::Good) {
        char opcode[8];
        std::snprintf(opcode, sizeof opcode, "%02X", cdb[0]);
        debug(current_->entry + ": command " + opcode + " " + describe(result));
    }
    return result;
}

void MmcDriveComponent::ReadDiscInfo(TDisc& disc)
{
    // Reset before anything can fail, so the caller never keeps data of an earlier disc.
    disc = TDisc{};
    if (current_ == nullptr)
        return;
    // Only the sense key "not ready" leads to the wait. Other failures, such as a unit attention
    // after a disc change, go straight on to the disc information.
    if (isNotReady(run(mmc::testUnitReady(), {}, CommandTimeoutMs))) {
        std::this_thread::sleep_for(std::chrono::milliseconds(readinessWaitMs_));
        if (isNotReady(run(mmc::testUnitReady(), {}, CommandTimeoutMs)))
            return;
    }
    if (auto data = readDiscInformation()) {
        disc.valid = true;
        // No check is needed, because readDiscInformation returns only data that parses. This must
        // come before the move below empties the vector.
        disc.discStatus = mmc::parseDiscInformation(*data)->discStatus;
        disc.raw = std::move(*data);
    }
}

bool MmcDriveComponent::TestUnitReady(int timeoutMs)
{
    return current_ != nullptr &&
           run(mmc::testUnitReady(), {}, timeoutMs).status == ScsiStatus::Good;
}

std::optional<std::vector<std::uint8_t>> MmcDriveComponent::readDiscInformation()
{
    std::vector<std::uint8_t> data(mmc::DiscInformationLength);
    const ScsiResult result = run(mmc::readDiscInformation(), data, CommandTimeoutMs);
    if (result.status != ScsiStatus::Good ||
        !mmc::parseDiscInformation(std::span(data).first(result.transferred)))
        return std::nullopt;
    // Drops the unused zeros at the end, so the length tells how much the drive really sent.
    data.resize(result.transferred);
    return data;
}

std::uint8_t MmcDriveComponent::MediaType()
{
    if (current_ == nullptr)
        return 0;
    std::array<std::uint8_t, mmc::ConfigurationHeaderLength> data{};
    const ScsiResult result = run(mmc::getConfiguration(), data, CommandTimeoutMs);
    // A drive that hangs or cannot be reached is not asked again, as each further command could
    // cost another full time-out. A check condition goes on to the fallback, which serves drives
    // that refuse GET CONFIGURATION.
    if (result.status == ScsiStatus::TimedOut || result.status == ScsiStatus::TransportError)
        return 0;
    if (result.status == ScsiStatus::Good) {
        // Profile 0x0010 gives media type 4, for example; profile 0 is not in the table and falls
        // through to the disc information.
        if (const auto profile = mmc::currentProfile(std::span(data).first(result.transferred))) {
            if (const auto mediaType = mediaTypeForProfile(*profile))
                return *mediaType;
        }
    }
    return detectCdType();
}

std::uint8_t MmcDriveComponent::detectCdType()
{
    const auto data = readDiscInformation();
    if (!data)
        return 0;
    const auto info = mmc::parseDiscInformation(*data);
    // Tested before the status, so that an empty rewritable disc is 3 and not 2.
    if (info->erasable)
        return 3; // CD-RW
    if (info->discStatus == 0 || info->discStatus == 1)
        return 2; // CD-R, still writable
    std::array<std::uint8_t, mmc::TocLength> toc{};
    // Statuses 2 and 3 arrive here. Only whether the TOC can be read counts; its contents are
    // ignored.
    return run(mmc::readToc(), toc, CommandTimeoutMs).status == ScsiStatus::Good ? 1 : 0;
}

int MmcDriveComponent::DiscStatus()
{
    if (current_ == nullptr)
        return -1;
    const auto data = readDiscInformation();
    // -1 keeps "no answer" apart from 0, which means an empty disc.
    return data ? mmc::parseDiscInformation(*data)->discStatus : -1;
}

char MmcDriveComponent::DriveLetter()
{
    return current_ != nullptr ? current_->letter : NoDriveLetter;
}

void MmcDriveComponent::debug(const std::string& message) const
{
    if (debug_)
        debug_(message);
}

std::unique_ptr<OpticalDrives> createOpticalDrives(DriveLetters& letters)
{
    return std::make_unique<MmcDriveComponent>(letters, systemDeviceProvider());
}

} // namespace quorlin
