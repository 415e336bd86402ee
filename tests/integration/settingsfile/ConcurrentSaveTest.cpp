// Two copies of the program, each with its own settings file, saving at the same moment: each
// file always holds exactly what its own copy wrote last, and no temporary file is left.
#include "simplexml/SimpleXml.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace quorlin;

namespace {

namespace fs = std::filesystem;

constexpr int Rounds = 300;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

SimpleXml settingsOfRound(int copy, int round)
{
    SimpleXml store;
    store.root().setName("dovizededidaz");
    store.root().appendChild("theme", round % 9);
    store.root().appendChild("position", copy);
    // Lengths differ from round to round, so a torn write shows.
    store.root().appendChild("round", std::int64_t{round} * (copy == 0 ? 1 : 1000003));
    return store;
}

// One copy's life: save, read back, compare, many times. Exit code 0 when every round held.
[[noreturn]] void saveRounds(int copy, const fs::path& file, int startPipe)
{
    char go = 0;
    if (::read(startPipe, &go, 1) != 1) // both start together
        _exit(2);
    for (int round = 0; round < Rounds; ++round) {
        const SimpleXml store = settingsOfRound(copy, round);
        try {
            store.saveToFile(file.string());
        } catch (const SimpleXmlError&) {
            _exit(3);
        }
        if (readFile(file) != store.saveToString())
            _exit(4);
    }
    _exit(0);
}

TEST(ConcurrentSave, TwoCopiesAtTwoPathsDoNotDisturbEachOther)
{
    QTemporaryDir directory;
    const fs::path base = directory.path().toStdString();
    const fs::path files[] = {base / "first" / "config.xml", base / "second" / "config.xml"};
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t copies[2];
    for (int copy = 0; copy < 2; ++copy) {
        fs::create_directories(files[copy].parent_path());
        copies[copy] = ::fork();
        if (copies[copy] == 0) {
            ::close(start[1]);
            saveRounds(copy, files[copy], start[0]);
        }
    }
    ::close(start[0]);
    ASSERT_EQ(::write(start[1], "go", 2), 2);
    ::close(start[1]);

    for (int copy = 0; copy < 2; ++copy) {
        int status = 0;
        ::waitpid(copies[copy], &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "copy " << copy << " saw a wrong file: " << status;
        EXPECT_EQ(readFile(files[copy]), settingsOfRound(copy, Rounds - 1).saveToString());
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(files[copy].parent_path()))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"config.xml"});
    }
}

} // namespace
