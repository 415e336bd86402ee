// quorlin-drive-probe: the program's drive component over the machine's real drives (sysfs, SG_IO,
// MMC), driven line by line from standard input so that a test can change the discs between two
// searches while the component lives on, as it does in the program:
//   visit   runs the DVD page's drive search and prints every call it made, what each answered
//           and the media address the page would hand its player;
//   report  asks every drive for its readiness, media type, disc status and (through the letter
//           table, as the disc player asks) its disc's copyright protection;
//   titles  reads the disc in each drive as the disc player does (libdvdread on the device
//           node) and prints its titles' lengths;
//   quit    (or the end of the input) ends the probe.
// Every line it prints starts with "probe: ", so that it stands out among a console's messages.
#include "DeviceProvider.h"
#include "DvdRead.h"
#include "MediaTypes.h"
#include "MmcDriveComponent.h"
#include "disc/DriveSearch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>

using namespace quorlin;

namespace {

void say(const std::string& line)
{
    // One write per line: kernel messages on the same console never land inside it.
    const std::string text = "probe: " + line + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// Letters by DeviceList entry, to name drives briefly in what the probe prints.
using LetterOf = std::map<std::string, char>;

// Hands every call of the drive search on to the component and prints it with its answer.
class PrintingDrives : public OpticalDrives
{
  public:
    PrintingDrives(OpticalDrives& drives, const LetterOf& letterOf)
        : drives_(drives), letterOf_(letterOf)
    {
    }

    bool OpenDriveAccess(bool preferBuiltIn, const std::string& libraryPath) override
    {
        return drives_.OpenDriveAccess(preferBuiltIn, libraryPath);
    }
    const std::vector<std::string>& DeviceList() const override { return drives_.DeviceList(); }
    void SelectDevice(const std::string& entry) override
    {
        drives_.SelectDevice(entry);
        const auto found = letterOf_.find(entry);
        current_ = found == letterOf_.end() ? '?' : found->second;
        say(std::string("select ") + current_);
    }
    void ReadDiscInfo(TDisc& disc) override
    {
        drives_.ReadDiscInfo(disc);
        std::string bytes;
        for (const std::uint8_t byte : disc.raw) {
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02X", byte);
            bytes += hex;
        }
        say(std::string("read-disc-info ") + current_ + " " + std::to_string(disc.valid) + " " +
            std::to_string(disc.discStatus) + bytes);
    }
    bool TestUnitReady(int timeoutMs) override
    {
        const bool ready = drives_.TestUnitReady(timeoutMs);
        say(std::string("test-unit-ready ") + current_ + " " + std::to_string(ready));
        return ready;
    }
    std::uint8_t MediaType() override
    {
        const std::uint8_t type = drives_.MediaType();
        say(std::string("media-type ") + current_ + " " + std::to_string(type) + " " +
            mediaTypeName(type));
        return type;
    }
    int DiscStatus() override
    {
        const int status = drives_.DiscStatus();
        say(std::string("disc-status ") + current_ + " " + std::to_string(status));
        return status;
    }
    char DriveLetter() override { return drives_.DriveLetter(); }

  private:
    OpticalDrives& drives_;
    const LetterOf& letterOf_;
    char current_ = '?';
};

// "<entry>: <what happened>" from the component becomes "debug <letter> <what happened>".
void printDebug(const LetterOf& letterOf, const std::string& message)
{
    for (const auto& [entry, letter] : letterOf) {
        if (message.starts_with(entry + ": ")) {
            say(std::string("debug ") + letter + " " + message.substr(entry.size() + 2));
            return;
        }
    }
    say("debug - " + message);
}

void report(MmcDriveComponent& component, const DriveLetters& letters, const LetterOf& letterOf)
{
    for (const auto& entry : component.DeviceList()) {
        component.SelectDevice(entry);
        const bool ready = component.TestUnitReady(DriveReadyTimeoutMs);
        const std::uint8_t type = component.MediaType();
        const int status = component.DiscStatus();
        const auto protection = letters.copyrightProtection(letterOf.at(entry));
        say(std::string("state ") + letterOf.at(entry) + " ready " + std::to_string(ready) +
            " media " + std::to_string(type) + " " + mediaTypeName(type) + " status " +
            std::to_string(status) + " protection " +
            (protection ? std::to_string(*protection) : std::string("-")));
    }
}

// "titles D 4.00 7.00": the lengths of each title, in seconds; "titles D none" for a drive
// whose disc is no DVD-Video (or that holds none).
void titles(const DriveLetters& letters, const LetterOf& letterOf)
{
    for (const auto& [entry, letter] : letterOf) {
        const auto disc = readDvd(letters.resolve(letter));
        std::string line = std::string("titles ") + letter;
        if (!disc)
            line += " none";
        for (const double seconds : disc ? disc->titleSeconds : std::vector<double>{}) {
            char text[32];
            std::snprintf(text, sizeof text, " %.2f", seconds);
            line += text;
        }
        say(line);
    }
}

int readinessWaitFrom(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--readiness-wait-ms") == 0)
            return std::atoi(argv[i + 1]);
    }
    return -1; // the component's own
}

} // namespace

int main(int argc, char** argv)
{
    DriveLetters letters;
    MmcDriveComponent component(letters, systemDeviceProvider());
    LetterOf letterOf;
    component.setDebugHandler(
        [&letterOf](const std::string& message) { printDebug(letterOf, message); });
    if (const int wait = readinessWaitFrom(argc, argv); wait >= 0)
        component.setReadinessWaitMs(wait);

    const bool started = component.OpenDriveAccess(false, "");
    say("access " + std::to_string(started));
    for (const auto& entry : component.DeviceList()) {
        component.SelectDevice(entry);
        const char letter = component.DriveLetter();
        letterOf[entry] = letter;
        say(std::string("drive ") + letter + " " + letters.resolve(letter) + " " + entry);
    }
    say("ready");

    PrintingDrives printing(component, letterOf);
    int visits = 0;
    for (std::string command; std::getline(std::cin, command);) {
        if (!command.empty() && command.back() == '\r')
            command.pop_back();
        if (command == "visit") {
            say("visit " + std::to_string(++visits));
            selectDriveWithFinishedDvd(printing);
            say("address " + dvdMediaAddress(printing));
        } else if (command == "report") {
            report(component, letters, letterOf);
        } else if (command == "titles") {
            titles(letters, letterOf);
        } else if (command == "quit") {
            break;
        } else if (!command.empty()) {
            say("unknown command " + command);
        }
        say("done");
    }
    return 0;
}
