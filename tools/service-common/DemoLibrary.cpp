/*
 * Looks for the demo library relative to the running executable, then falls back to a relative
 * path.
 */
#include "DemoLibrary.h"

#include <filesystem>

namespace quorlin {

namespace {

constexpr char LibraryFolder[] = "demo-library";

} // namespace

std::string defaultLibrary()
{
    // With an error_code these calls report failure instead of throwing, so an unreadable link
    // leads to the fallback.
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // The build puts the library beside the executables it builds.
        for (const std::filesystem::path& candidate :
             {executable.parent_path() / QUORLIN_INSTALLED_DEMO_LIBRARY,
              executable.parent_path() / LibraryFolder}) {
            const std::filesystem::path folder = candidate.lexically_normal();
            if (std::filesystem::is_directory(folder, error))
                return folder.string();
        }
    }
    // Resolved against the working folder, and returned without checking that it exists.
    return LibraryFolder;
}

} // namespace quorlin
