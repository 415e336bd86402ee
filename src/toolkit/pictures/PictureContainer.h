#pragma once

#include <map>
#include <string>

namespace quorlin {

// The window's picture store: named pictures held as the bytes of their image files
// ("background" and "arrow" for the result list, "image1" for the disc page's filler).
// Names are found without regard to letter case.
// Its name comes from the Windows design: see docs/glossary.md.
class PictureContainer
{
  public:
    PictureContainer();

    // The stored image file's bytes; empty when no picture has that name.
    std::string bytes(const std::string& name) const;
    bool contains(const std::string& name) const;

  private:
    std::map<std::string, std::string> picturesByLowerName_;
};

} // namespace quorlin
