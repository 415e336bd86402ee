/*
 * Finds a display name for a disc in one of two ways: a folder gives its own last path component,
 * while any other target is opened and its primary volume descriptor read. A failed open, a short
 * read or a wrong signature gives an empty string, not an error.
 */
#include "opticaldrives/VolumeName.h"

#include <array>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <unistd.h>

namespace quorlin {

namespace {

// The primary volume descriptor: type 1 and "CD001" at the start of sector 16; the volume
// identifier is 32 characters at byte 40.
constexpr off_t SectorSize = 2048;
constexpr off_t PrimaryDescriptorSector = 16;
constexpr std::size_t IdentifierOffset = 40;
constexpr std::size_t IdentifierLength = 32;
constexpr std::string_view StandardId = "CD001";

std::string primaryVolumeIdentifier(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    std::array<char, IdentifierOffset + IdentifierLength> head{};
    const ssize_t got = ::pread(fd, head.data(), head.size(), PrimaryDescriptorSector * SectorSize);
    ::close(fd);
    if (got != static_cast<ssize_t>(head.size()) || head[0] != 1 ||
        std::string_view(head.data() + 1, StandardId.size()) != StandardId)
        return {};
    std::string identifier(head.data() + IdentifierOffset, IdentifierLength);
    // For an all-blank field the search gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased.
    identifier.erase(identifier.find_last_not_of(" \0", std::string::npos, 2) + 1);
    return identifier;
}

} // namespace

std::string volumeName(const std::string& target)
{
    if (target.empty())
        return {};
    std::error_code error;
    if (std::filesystem::is_directory(target, error)) {
        // "/media/film/" keeps its final slash when normalised and so has no filename; its parent
        // path "/media/film" then yields "film".
        const std::filesystem::path folder = std::filesystem::path(target).lexically_normal();
        return (folder.has_filename() ? folder : folder.parent_path()).filename().string();
    }
    return primaryVolumeIdentifier(target);
}

} // namespace quorlin
