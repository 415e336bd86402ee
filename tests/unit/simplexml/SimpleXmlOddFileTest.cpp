// Settings files that are not plain small files: none of them may hold the load up or fill the
// memory; each gives the load's file error at once, and a directory counts as no file.
#include "ChildProcess.h"
#include "SettingsFiles.h"
#include "simplexml/SimpleXml.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorlin;

namespace {

namespace fs = std::filesystem;

// A settings file of exactly the given size: the settings, then a comment that fills it up.
std::string settingsOfSize(std::int64_t size)
{
    const std::string open = "<!--", close = "-->\r\n";
    const auto fill =
        static_cast<std::size_t>(size) - settings5and0.size() - open.size() - close.size();
    return settings5and0 + open + std::string(fill, 'x') + close;
}

// Loads in a child that a hang or a runaway read cannot take the test runner down with: it is
// stopped after a few seconds and may not grow past 512 MiB. Gives the error text, or the
// theme and position read when the load succeeded.
std::string loadInChild(const std::string& path)
{
    return textFromChild([&]() -> std::string {
        ::alarm(10);
        const rlimit memory{512u << 20, 512u << 20};
        ::setrlimit(RLIMIT_AS, &memory);
        try {
            SimpleXml store;
            store.loadFromFile(path);
            return std::to_string(store.root().item(0).intValue()) + "," +
                   std::to_string(store.root().item(1).intValue());
        } catch (const SimpleXmlError& e) {
            return e.what();
        }
    });
}

// Saves the settings in a child that a hang cannot take the test runner down with; gives the
// error text, or "" when the save succeeded.
std::string saveInChild(const std::string& path)
{
    return textFromChild([&]() -> std::string {
        ::alarm(10);
        const SimpleXml store = settingsStore(5, 0);
        try {
            store.saveToFile(path);
        } catch (const SimpleXmlError& e) {
            return e.what();
        }
        return "";
    });
}

class SimpleXmlOddFile : public testing::Test
{
  protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/simplexml-odd-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "config.xml").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string cannotOpen(const std::string& reason) const
    {
        return "Cannot open file \"" + path_ + "\". " + reason;
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(SimpleXmlOddFile, FifoWithoutWriterGivesTheFileErrorAtOnce)
{
    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    EXPECT_TRUE(simpleXmlFileExists(path_));
    EXPECT_EQ(loadInChild(path_), cannotOpen("Invalid argument"));
}

// Closing the window with a FIFO in the file's place neither waits for a reader nor puts a
// regular file in its place.
TEST_F(SimpleXmlOddFile, SavingOverAFifoIsRefusedAtOnce)
{
    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    EXPECT_EQ(saveInChild(path_), cannotOpen("Invalid argument"));
    EXPECT_TRUE(fs::is_fifo(path_));
}

TEST_F(SimpleXmlOddFile, DeviceIsNotReadWithoutEnd)
{
    fs::create_symlink("/dev/zero", path_);
    EXPECT_TRUE(simpleXmlFileExists(path_));
    EXPECT_EQ(loadInChild(path_), cannotOpen("Invalid argument"));
}

TEST_F(SimpleXmlOddFile, FileUpToTheSizeLimitLoadsAndOneByteMoreDoesNot)
{
    writeFile(path_, settingsOfSize(SimpleXml::MaxFileSize));
    ASSERT_EQ(fs::file_size(path_), static_cast<std::uintmax_t>(SimpleXml::MaxFileSize));
    EXPECT_EQ(loadInChild(path_), "5,0");

    writeFile(path_, settingsOfSize(SimpleXml::MaxFileSize + 1));
    EXPECT_EQ(loadInChild(path_), cannotOpen("File too large"));
}

TEST_F(SimpleXmlOddFile, DirectoryCountsAsNoFile)
{
    EXPECT_FALSE(simpleXmlFileExists(path_));
    fs::create_directory(path_);
    EXPECT_FALSE(simpleXmlFileExists(path_));
    EXPECT_EQ(loadInChild(path_), cannotOpen("Is a directory"));
    fs::remove(path_);
    writeFile(path_, settings5and0);
    EXPECT_TRUE(simpleXmlFileExists(path_));
}

} // namespace
