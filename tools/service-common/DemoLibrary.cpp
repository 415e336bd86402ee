/*
 * Finds the default media folder by following the /proc/self/exe link, so an installed program
 * finds its data from whichever working folder it is started in.
 */
#include "DemoLibrary.h"

#include <filesystem>

namespace {

constexpr char WorkingFolderLibrary[] = "demo-library";

} // namespace

std::string defaultLibrary()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed =
            (executable.parent_path() / QUORLIN_INSTALLED_DEMO_LIBRARY).lexically_normal();
        // With the error argument, a missing folder gives false here instead of an exception.
        if (std::filesystem::is_directory(installed, error))
            return installed.string();
    }
    return WorkingFolderLibrary;
}
