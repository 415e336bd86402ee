// File side of the store: reading a whole file and replacing one without losing it.
#include "simplexml/SimpleXml.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quorlin {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void failFile(const char* what, const std::string& path, int error)
{
    throw SimpleXmlError(std::string(what) + " \"" + path + "\". " + std::strerror(error));
}

// Closes a descriptor on every path.
class Descriptor
{
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

bool writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Reads the rest of a file, never more than the store's limit and one byte: a file that grows
// while it is read cannot fill memory. A larger file gives "File too large".
std::string readWithinLimit(int fd, const std::string& shownPath)
{
    constexpr auto limit = static_cast<std::size_t>(SimpleXml::MaxFileSize);
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit + 1 - text.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failFile("Cannot open file", shownPath, errno);
        if (n == 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > limit)
            failFile("Cannot open file", shownPath, EFBIG);
    }
}

// Whether a link may be followed: the user's own, or its folder owner's (who could replace the
// file there anyway), as the kernel's protected_symlinks rule has it for sticky folders. In a
// folder others may write too (such as /tmp), someone else's link would choose which of the
// user's files is replaced.
bool isTrustedLink(const fs::path& link, uid_t owner)
{
    struct stat folder
    {
    };
    const fs::path parent = link.has_parent_path() ? link.parent_path() : fs::path(".");
    return owner == ::geteuid() || (::stat(parent.c_str(), &folder) == 0 && owner == folder.st_uid);
}

// The file that a path finally names: symbolic links are followed (also a link whose target
// does not exist yet), so that saving replaces the file behind the link and keeps the link.
// A link of someone else fails as a link does under O_NOFOLLOW.
fs::path resolveTrustedLinks(const std::string& shownPath, fs::path path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat link
        {
        };
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return path;
        if (!isTrustedLink(path, link.st_uid))
            failFile("Cannot open file", shownPath, ELOOP);
        std::error_code error;
        fs::path target = fs::read_symlink(path, error);
        if (error)
            return path;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// Rewrites the file in place: only when its directory does not let us make a temporary file but
// the file itself may be written. The old content is put back when writing fails.
void rewriteInPlace(const std::string& shownPath, const fs::path& path, std::string_view data)
{
    Descriptor fd(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (fd.get() < 0)
        failFile("Cannot open file", shownPath, errno);
    // The old content is kept to be put back. A file over the loader's limit would not load
    // either, so it is left as it is.
    const std::string old = readWithinLimit(fd.get(), shownPath);
    // Never cut the file first: room for a longer content is taken before anything is
    // written, the content is written over the old bytes and only then is the file shortened.
    // So a full disk or a size limit stops the write while the old bytes are still there.
    auto replaceWith = [&](std::string_view content) {
        if (content.size() > old.size()) {
            const int error = ::posix_fallocate(fd.get(), 0, static_cast<off_t>(content.size()));
            if (error != 0) {
                errno = error;
                return false;
            }
        }
        return ::lseek(fd.get(), 0, SEEK_SET) == 0 && writeAll(fd.get(), content) &&
               ::ftruncate(fd.get(), static_cast<off_t>(content.size())) == 0 &&
               ::fsync(fd.get()) == 0;
    };
    if (!replaceWith(data)) {
        const int error = errno;
        replaceWith(old);
        failFile("Cannot open file", shownPath, error);
    }
}

} // namespace

bool simpleXmlFileExists(const std::string& path)
{
    struct stat status
    {
    };
    return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

void SimpleXml::loadFromFile(const std::string& path)
{
    // Non-blocking, so that opening a FIFO without a writer returns at once.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0)
        failFile("Cannot open file", path, errno);
    struct stat status
    {
    };
    if (::fstat(fd.get(), &status) != 0)
        failFile("Cannot open file", path, errno);
    if (S_ISDIR(status.st_mode))
        failFile("Cannot open file", path, EISDIR);
    if (!S_ISREG(status.st_mode))
        failFile("Cannot open file", path, EINVAL);
    if (status.st_size > MaxFileSize)
        failFile("Cannot open file", path, EFBIG);
    const std::string text = readWithinLimit(fd.get(), path);
    loadFromString(text);
}

void SimpleXml::saveToFile(const std::string& path) const
{
    const std::string data = saveToString();
    const fs::path target = resolveTrustedLinks(path, path);

    // An existing file that we may not write is reported as such, before anything is made.
    struct stat existing
    {
    };
    const bool exists = ::lstat(target.c_str(), &existing) == 0;
    if (exists) {
        // Only a regular file is replaced: never a FIFO (whose open would wait for a reader)
        // or a device that a link leads to.
        if (S_ISDIR(existing.st_mode))
            failFile("Cannot open file", path, EISDIR);
        if (!S_ISREG(existing.st_mode))
            failFile("Cannot open file", path, EINVAL);
        Descriptor probe(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (probe.get() < 0)
            failFile("Cannot open file", path, errno);
    }
    const char* failure = exists ? "Cannot open file" : "Cannot create file";

    fs::path directory = target.parent_path();
    if (directory.empty())
        directory = ".";
    std::string pattern = (directory / ("." + target.filename().string() + ".XXXXXX")).string();
    Descriptor fd(::mkstemp(pattern.data()));
    if (fd.get() < 0) {
        const int error = errno;
        if (exists && (error == EACCES || error == EPERM || error == EROFS))
            return rewriteInPlace(path, target, data);
        failFile(failure, path, error);
    }
    const mode_t umaskNow = ::umask(0);
    ::umask(umaskNow);
    const mode_t mode = exists ? (existing.st_mode & 07777) : (0666 & ~umaskNow);
    if (::fchmod(fd.get(), mode) != 0 || !writeAll(fd.get(), data) || ::fsync(fd.get()) != 0 ||
        ::close(fd.release()) != 0 || ::rename(pattern.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(pattern.c_str());
        failFile(failure, path, error);
    }
    // Make the rename itself durable; a failure here loses nothing already written.
    Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

} // namespace quorlin
