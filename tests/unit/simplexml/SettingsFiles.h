#pragma once

// The settings file the store's file tests read and write, and plain byte access to files.
#include "simplexml/SimpleXml.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quorlin {

// The settings as the program keeps them: the root and its theme and position items.
inline SimpleXml settingsStore(std::int64_t theme, std::int64_t position)
{
    SimpleXml store;
    store.root().setName("dovizededidaz");
    store.root().appendChild("theme", theme);
    store.root().appendChild("position", position);
    return store;
}

// The bytes of settingsStore(5, 0) as saved.
inline const std::string settings5and0 =
    "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<dovizededidaz>\r\n"
    "  <theme>5</theme>\r\n  <position>0</position>\r\n</dovizededidaz>\r\n";

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace quorlin
