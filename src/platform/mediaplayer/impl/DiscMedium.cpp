/*
 * Finds a disc's video manager file in a folder and keeps its stat result, against which later
 * checks compare a new one.
 */
#include "DiscMedium.h"

#include <utility>

namespace quorlin {

namespace {

// The names under which discs carry the file; a file system may show them in either case.
constexpr const char* VideoManagerFiles[] = {"/VIDEO_TS/VIDEO_TS.IFO", "/video_ts/video_ts.ifo"};

bool sameFile(const struct stat& a, const struct stat& b)
{
    // The path alone cannot tell two discs at one mount point apart, so device, inode, size and
    // modification time must all match.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

} // namespace

std::optional<DiscMedium> DiscMedium::of(const std::string& folder)
{
    struct stat status
    {
    };
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    for (const char* name : VideoManagerFiles) {
        std::string file = folder + name;
        // This stat overwrites the folder's, so the status handed on is the file's.
        if (::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode))
            return DiscMedium(std::move(file), status);
    }
    return std::nullopt;
}

DiscMedium::DiscMedium(std::string file, const struct stat& status)
    : file_(std::move(file)), status_(status)
{
}

bool DiscMedium::stillInPlace() const
{
    struct stat now
    {
    };
    // A failing stat counts as the disc being gone.
    return ::stat(file_.c_str(), &now) == 0 && sameFile(now, status_);
}

} // namespace quorlin
