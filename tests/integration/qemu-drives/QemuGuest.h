#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace quorlin {

// The two kinds of optical drive QEMU emulates with an MMC command set of its own.
enum class DriveKind {
    Ide,        // the ATAPI CD/DVD drive on the PC's IDE controller
    VirtioScsi, // scsi-cd behind a virtio-scsi controller
};

// Where the guest that make-guest.sh made lies.
struct GuestFiles
{
    std::string kernel;
    std::string initramfs;
};

// A small machine under QEMU (no display, no KVM) whose console runs the drive probe, with
// drives cd0, cd1, ... of one kind, each empty at boot. The test speaks to the probe over the
// serial console and changes discs through QEMU's machine protocol (QMP), as a user at the tray
// would. Every wait has a hard limit; a guest still running at the end is killed.
// Failures (QEMU not starting, a wait running out, a refused command) throw std::runtime_error
// with the end of what the console printed.
class QemuGuest
{
  public:
    QemuGuest(DriveKind kind, int drives, const GuestFiles& files, std::string workDir);
    ~QemuGuest();
    QemuGuest(const QemuGuest&) = delete;
    QemuGuest& operator=(const QemuGuest&) = delete;

    // What the probe printed once it had listed the drives ("probe: " taken off), up to "ready".
    std::vector<std::string> waitForProbe();
    // Sends one command to the probe; what it printed in answer, up to "done".
    std::vector<std::string> ask(const std::string& command);

    // Loads an image into drive n (tray opened and closed again), or takes its disc out.
    void insert(int drive, const std::string& image);
    void eject(int drive);

    // Ends the probe; true when the guest then powered itself off and QEMU ended with status 0.
    bool quitAndPowerOff();

    // Everything the console has printed so far.
    const std::string& console() const { return console_; }

  private:
    using Clock = std::chrono::steady_clock;

    std::vector<std::string> probeLinesUntil(const std::string& last, Clock::duration limit);
    // The next line from fd (console or QMP), without its line end; the console's text is kept.
    std::string readLine(int fd, std::string& pending, Clock::time_point deadline);
    std::string qmp(const std::string& command);
    void connectQmp(Clock::time_point deadline);
    [[noreturn]] void fail(const std::string& what) const;

    std::string workDir_;
    std::string qmpPath_;
    pid_t pid_ = -1;
    int toConsole_ = -1;
    int fromConsole_ = -1;
    int qmp_ = -1;
    std::string consolePending_;
    std::string qmpPending_;
    std::string console_;
};

} // namespace quorlin
