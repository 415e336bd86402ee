/*
 * Runs QEMU as a child process and speaks to it over two line-based channels: the guest's serial
 * console on a pair of pipes, and QMP on a Unix socket. Construction starts the process and gets
 * QMP ready; after that waitForProbe has to take the probe's listing before ask is used. Both
 * channels go through readLine, which keeps unfinished input per channel and works against a
 * deadline. Replies carry no number to match them by, so each request reads on to its own end
 * before the next one is sent.
 */
#include "QemuGuest.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace quorlin {

namespace {

using namespace std::chrono_literals;

// TCG on a busy two-core machine: a boot takes up to a minute, a probe command a few seconds.
constexpr auto BootLimit = 240s;
// Used for one probe command with its whole answer, and for one QMP command with the events that
// come before its reply.
constexpr auto CommandLimit = 90s;
constexpr auto PowerOffLimit = 60s;
// The probe's readiness wait. The program waits 5 s; the emulated drives answer at once, not
// "becoming ready", so a shorter wait only makes the search block less (the ATAPI drive's "no
// medium" right after a disc went in is followed by the wait either way).
constexpr int ReadinessWaitMs = 1000;
constexpr char ProbePrefix[] = "probe: ";

// Each drive is a pair: an empty backend discN and a device cdN that reads from it. For n = 1 on
// IDE the device is "ide-cd,bus=ide.0,unit=1,drive=disc1,id=cd1". insert and eject address the
// drive by that cdN. An IDE bus has units 0 and 1 only, so this kind takes at most two drives.
std::vector<std::string> driveArguments(DriveKind kind, int drives)
{
    std::vector<std::string> args;
    // QEMU creates devices in the order given, so the controller must stand before the drives that
    // name its bus scsi0.0.
    if (kind == DriveKind::VirtioScsi)
        args.insert(args.end(), {"-device", "virtio-scsi-pci,id=scsi0"});
    for (int n = 0; n < drives; ++n) {
        const std::string index = std::to_string(n);
        // if=none keeps QEMU from attaching a device of its own, and without a file the tray
        // starts empty.
        args.insert(args.end(), {"-drive", "if=none,id=disc" + index + ",media=cdrom,readonly=on"});
        const std::string device =
            kind == DriveKind::Ide ? "ide-cd,bus=ide.0,unit=" + index
                                   : "scsi-cd,bus=scsi0.0,channel=0,scsi-id=" + index + ",lun=0";
        args.insert(args.end(), {"-device", device + ",drive=disc" + index + ",id=cd" + index});
    }
    return args;
}

// Escapes quotes and backslashes only, so a\b becomes "a\\b"; the text must hold no control
// characters, which JSON does not allow raw.
std::string jsonText(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

QemuGuest::QemuGuest(DriveKind kind, int drives, const GuestFiles& files, std::string workDir)
    : workDir_(std::move(workDir)), qmpPath_(workDir_ + "/qmp.sock")
{
    ::unlink(qmpPath_.c_str());
    // no_timer_check: on a busy host the emulated timer can look broken to the kernel's check
    // at boot, which then panics.
    const std::string cmdline =
        "console=ttyS0 quiet loglevel=3 panic=-1 no_timer_check quorlin.drives=" +
        std::to_string(drives) + " quorlin.wait=" + std::to_string(ReadinessWaitMs);
    // panic=-1 makes the kernel reboot at once after a panic, and -no-reboot turns that into the
    // end of QEMU, so readLine sees a closed console instead of waiting out its limit. wait=off
    // lets the guest boot before a QMP client has connected.
    std::vector<std::string> args{"qemu-system-x86_64",
                                  "-machine",
                                  "pc",
                                  "-accel",
                                  "tcg",
                                  "-m",
                                  "256",
                                  "-nodefaults",
                                  "-no-user-config",
                                  "-display",
                                  "none",
                                  "-no-reboot",
                                  "-serial",
                                  "stdio",
                                  "-qmp",
                                  "unix:" + qmpPath_ + ",server=on,wait=off",
                                  "-kernel",
                                  files.kernel,
                                  "-initrd",
                                  files.initramfs,
                                  "-append",
                                  cmdline};
    const auto drivesArgs = driveArguments(kind, drives);
    args.insert(args.end(), drivesArgs.begin(), drivesArgs.end());

    int input[2], output[2];
    // dup2 does not copy the close-on-exec flag, so QEMU keeps just descriptors 0, 1 and 2 of
    // these pipes.
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(input[0], 0);
        ::dup2(output[1], 1);
        ::dup2(output[1], 2);
        // The pointers refer into args, which must stay unchanged until execvp; the list has to
        // end with a null pointer.
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(errno));
        // _exit skips the exit handlers and buffered output that the child copied from the test
        // process.
        _exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    // With the child's ends closed here, the end of QEMU shows as end of file on the console,
    // which readLine and quitAndPowerOff rely on.
    toConsole_ = input[1];
    fromConsole_ = output[0];
    connectQmp(Clock::now() + BootLimit);
}

QemuGuest::~QemuGuest()
{
    // Once QEMU is reaped, pid_ is -1. The check matters, as kill with -1 would signal every
    // process the user may signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    for (const int fd : {toConsole_, fromConsole_, qmp_}) {
        if (fd >= 0)
            ::close(fd);
    }
    ::unlink(qmpPath_.c_str());
}

// Shows the last 3000 bytes at most: of 10000 bytes, those from offset 7000 on. Only text that
// readLine has already taken from the pipe is in console_.
void QemuGuest::fail(const std::string& what) const
{
    constexpr std::size_t ConsoleTailBytes = 3000;
    const std::string tail = console_.size() > ConsoleTailBytes
                                 ? console_.substr(console_.size() - ConsoleTailBytes)
                                 : console_;
    throw std::runtime_error(what + "\n--- console ---\n" + tail);
}

// One read may bring several lines or part of one, so the rest waits in pending: "abc\r\nde" gives
// "abc" and leaves "de" for the next call. Lines already in pending are returned even after the
// deadline.
std::string QemuGuest::readLine(int fd, std::string& pending, Clock::time_point deadline)
{
    for (;;) {
        if (const auto end = pending.find('\n'); end != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            while (!line.empty() && line.back() == '\r')
                line.pop_back();
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // This also keeps a negative timeout from poll, which would wait without end.
        if (left.count() <= 0)
            fail("no answer in time");
        pollfd ready{fd, POLLIN, 0};
        // A timeout or an interrupting signal goes round again, and the deadline check decides.
        if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            fail(fd == fromConsole_ ? "QEMU ended" : "QMP connection closed");
        pending.append(buffer, static_cast<std::size_t>(n));
        if (fd == fromConsole_)
            console_.append(buffer, static_cast<std::size_t>(n));
    }
}

// The limit covers the whole answer, not each line. Other console output is passed over, and the
// prefix may stand anywhere in a line. The closing line is part of the result.
std::vector<std::string> QemuGuest::probeLinesUntil(const std::string& last, Clock::duration limit)
{
    const auto deadline = Clock::now() + limit;
    std::vector<std::string> lines;
    for (;;) {
        const std::string line = readLine(fromConsole_, consolePending_, deadline);
        const auto at = line.find(ProbePrefix);
        if (at == std::string::npos)
            continue;
        lines.push_back(line.substr(at + std::strlen(ProbePrefix)));
        if (lines.back() == last)
            return lines;
    }
}

std::vector<std::string> QemuGuest::waitForProbe()
{
    return probeLinesUntil("ready", BootLimit);
}

std::vector<std::string> QemuGuest::ask(const std::string& command)
{
    const std::string line = command + "\n";
    if (::write(toConsole_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        fail("cannot write to the console");
    return probeLinesUntil("done", CommandLimit);
}

void QemuGuest::connectQmp(Clock::time_point deadline)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", qmpPath_.c_str());
    while (qmp_ < 0) {
        // Each attempt takes a new socket, since one whose connect failed cannot be relied on for
        // another.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            qmp_ = fd;
            break;
        }
        ::close(fd);
        // WNOHANG only asks, so a QEMU that ended early is noticed on the next pass, not after the
        // boot limit.
        if (Clock::now() > deadline || ::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            fail("QEMU did not open its QMP socket");
        }
        std::this_thread::sleep_for(50ms);
    }
    readLine(qmp_, qmpPending_, deadline); // the greeting
    // QMP accepts no other command until this one has been answered.
    qmp(R"({"execute":"qmp_capabilities"})");
}

// Each QMP message is one line, and finding the key in its text is enough to tell a reply from an
// event.
std::string QemuGuest::qmp(const std::string& command)
{
    const std::string line = command + "\n";
    if (::write(qmp_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        fail("cannot write to QMP");
    const auto deadline = Clock::now() + CommandLimit;
    for (;;) {
        const std::string answer = readLine(qmp_, qmpPending_, deadline);
        if (answer.find("\"return\"") != std::string::npos)
            return answer;
        if (answer.find("\"error\"") != std::string::npos)
            fail("QMP refused " + command + ": " + answer);
        // Anything else is an event (tray moved, ...).
    }
}

void QemuGuest::insert(int drive, const std::string& image)
{
    qmp(R"({"execute":"blockdev-change-medium","arguments":{"id":"cd)" + std::to_string(drive) +
        R"(","filename":)" + jsonText(image) + R"(,"format":"raw"}})");
}

// force opens the tray even when the guest has locked it.
void QemuGuest::eject(int drive)
{
    qmp(R"({"execute":"eject","arguments":{"id":"cd)" + std::to_string(drive) +
        R"(","force":true}})");
}

bool QemuGuest::quitAndPowerOff()
{
    const std::string line = "quit\n";
    if (::write(toConsole_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        return false;
    const auto deadline = Clock::now() + PowerOffLimit;
    // Drain the console until QEMU closes it: the guest has powered off.
    try {
        // Only an exception ends this loop, at end of file or at the deadline; waitpid below then
        // tells whether QEMU has ended. Reading on also keeps QEMU from blocking on a full pipe.
        for (;;)
            readLine(fromConsole_, consolePending_, deadline);
    } catch (const std::runtime_error&) {
    }
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
        if (ended == pid_)
            break;
        // pid_ is still set here, so the destructor kills the guest.
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(50ms);
    }
    pid_ = -1;
    // An init that ends without powering off makes the kernel panic, and under -no-reboot QEMU
    // then ends with status 0 all the same: only the console tells the two apart.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           console_.find("guest: probe ended with 0") != std::string::npos &&
           console_.find("Kernel panic") == std::string::npos;
}

} // namespace quorlin
