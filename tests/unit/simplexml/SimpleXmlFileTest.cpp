/*
 * Tests saving and loading the settings file on a real file system, above all what is left behind
 * when saving fails. Each test has its own directory and sets the modes of file and folder to
 * steer the save into one path: a new file, a replaced file, a rewrite in place or a refusal.
 * Cases that depend on permissions run in a child process without root rights, which hands its
 * error text back to the parent for comparison. Most failure tests then check the old content or
 * the directory's entries as well.
 */
#include "ChildProcess.h"
#include "SettingsFiles.h"
#include "simplexml/SimpleXml.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quorlin;

namespace {

namespace fs = std::filesystem;

// Runs an action in a forked child, as an unprivileged user when we are root (root ignores file
// permissions), with optional limits; gives the SimpleXmlError text, or "" when none was raised.
std::string messageInChild(
    const std::function<void()>& action, const std::function<void()>& limit = [] {})
{
    return textFromChild([&]() -> std::string {
        // Runs in the child alone, so a lowered limit or changed signal handling does not touch
        // the test program.
        limit();
        // The group goes first: once the user id is given up, the process may no longer change its
        // group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            _exit(3);
        try {
            action();
        } catch (const SimpleXmlError& e) {
            return e.what();
        }
        return "";
    });
}

class SimpleXmlFile : public testing::Test
{
  protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/simplexml-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // mkdtemp creates the directory with mode 0700, which would shut out the other user.
        fs::permissions(dir_, fs::perms(0755)); // the unprivileged child must reach it
    }
    void TearDown() override
    {
        fs::permissions(dir_, fs::perms(0755));
        fs::remove_all(dir_);
    }
    // Names of the directory's entries: a failed save must leave no temporary file behind.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir_;
};

TEST_F(SimpleXmlFile, SaveCreatesTheFileAndLoadReadsItBack)
{
    const fs::path path = dir_ / "config.xml";
    settingsStore(5, 0).saveToFile(path);
    EXPECT_EQ(readFile(path), settings5and0);
    // The only entry is the settings file, so a successful save has left no temporary file either.
    EXPECT_EQ(entries(), std::vector<std::string>{"config.xml"});

    SimpleXml loaded;
    loaded.loadFromFile(path);
    EXPECT_EQ(loaded.root().name(), "dovizededidaz");
    EXPECT_EQ(loaded.root().item(0).intValue(), 5);
    EXPECT_EQ(loaded.root().item(1).intValue(), 0);
}

TEST_F(SimpleXmlFile, SaveReplacesALongerFileCompletelyAndKeepsItsMode)
{
    const fs::path path = dir_ / "config.xml";
    // The old file is much longer than the new text, so writing over it without cutting it off
    // would leave a tail of x characters. Mode 0640 shows whether the replacement takes over the
    // old permissions.
    writeFile(path, std::string(5000, 'x'));
    fs::permissions(path, fs::perms(0640));
    settingsStore(5, 0).saveToFile(path);
    EXPECT_EQ(readFile(path), settings5and0);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0640));
}

TEST_F(SimpleXmlFile, MissingFileCannotBeOpened)
{
    const std::string path = (dir_ / "config.xml").string();
    SimpleXml store;
    try {
        store.loadFromFile(path);
        FAIL() << "no error";
    } catch (const SimpleXmlError& e) {
        EXPECT_EQ(e.what(), "Cannot open file \"" + path + "\". No such file or directory");
    }
}

TEST_F(SimpleXmlFile, UnreadableFileCannotBeOpened)
{
    const std::string path = (dir_ / "config.xml").string();
    writeFile(path, settings5and0);
    fs::permissions(path, fs::perms(0600));
    // Mode 0600 allows the owner alone to read. The refusal relies on the child having switched
    // from root, who owns the file, to another user.
    const std::string message = messageInChild([&] { SimpleXml().loadFromFile(path); });
    EXPECT_EQ(message, "Cannot open file \"" + path + "\". Permission denied");
}

TEST_F(SimpleXmlFile, FileInAnUnwritableDirectoryCannotBeCreated)
{
    const std::string path = (dir_ / "config.xml").string();
    // The directory has mode 0755 and belongs to the test's user, so the child may enter it but
    // not create a file in it.
    const std::string message = messageInChild([&] { settingsStore(1, 1).saveToFile(path); });
    EXPECT_EQ(message, "Cannot create file \"" + path + "\". Permission denied");
    EXPECT_TRUE(entries().empty());
}

TEST_F(SimpleXmlFile, FileInAMissingDirectoryCannotBeCreated)
{
    // Permissions play no part here, so the save runs directly in the test process.
    const std::string path = (dir_ / "gone" / "config.xml").string();
    try {
        settingsStore(1, 1).saveToFile(path);
        FAIL() << "no error";
    } catch (const SimpleXmlError& e) {
        EXPECT_EQ(e.what(), "Cannot create file \"" + path + "\". No such file or directory");
    }
}

TEST_F(SimpleXmlFile, ReadOnlyFileCannotBeOpenedAndStaysAsItWas)
{
    const fs::path path = dir_ / "config.xml";
    writeFile(path, "old");
    fs::permissions(path, fs::perms(0644));
    fs::permissions(dir_, fs::perms(0777)); // the directory itself would allow a new file
    // Replacing the file by a rename would succeed, since that needs write access only to the
    // directory. The file's own mode must be respected nevertheless.
    const std::string message = messageInChild([&] { settingsStore(2, 0).saveToFile(path); });
    EXPECT_EQ(message, "Cannot open file \"" + path.string() + "\". Permission denied");
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"config.xml"});
}

TEST_F(SimpleXmlFile, FailedWriteLeavesTheOldFileIntact)
{
    const fs::path path = dir_ / "config.xml";
    const std::string old = settingsStore(7, 1).saveToString();
    writeFile(path, old);
    fs::permissions(path, fs::perms(0666));
    fs::permissions(dir_, fs::perms(0777));
    // Both file and folder are open to the child, so nothing but the size limit can stop the save.
    // The message names the settings file, not a temporary one.
    const std::string message = messageInChild(
        [&] { settingsStore(5, 0).saveToFile(path); },
        [] {
            std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
            // Twenty bytes are fewer than the XML declaration alone, so the text cannot be written
            // completely.
            const rlimit tiny{20, 20};
            ::setrlimit(RLIMIT_FSIZE, &tiny);
        });
    EXPECT_EQ(message, "Cannot open file \"" + path.string() + "\". File too large");
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(entries(), std::vector<std::string>{"config.xml"});
}

TEST_F(SimpleXmlFile, WritableFileInALockedDirectoryIsRewrittenInPlace)
{
    const fs::path path = dir_ / "config.xml";
    writeFile(path, "old");
    fs::permissions(path, fs::perms(0666));
    // The directory still has mode 0755, so the child can neither create a file beside this one
    // nor rename over it. Writing into the existing file is the only way left.
    const std::string message = messageInChild([&] { settingsStore(5, 0).saveToFile(path); });
    EXPECT_EQ(message, "");
    EXPECT_EQ(readFile(path), settings5and0);
}

TEST_F(SimpleXmlFile, SavingThroughASymbolicLinkReplacesItsTargetAndKeepsTheLink)
{
    fs::create_directory(dir_ / "real");
    writeFile(dir_ / "real" / "config.xml", "old");
    // The link's target is relative and is resolved from the directory that holds the link, not
    // from the working directory. Saving must find it in the same way.
    fs::create_symlink("real/config.xml", dir_ / "config.xml");
    settingsStore(5, 0).saveToFile(dir_ / "config.xml");
    EXPECT_TRUE(fs::is_symlink(dir_ / "config.xml"));
    EXPECT_EQ(readFile(dir_ / "real" / "config.xml"), settings5and0);
}

// In a folder others may write as well (sticky, as /tmp), another user (uid 65534) plants a
// link where the settings file goes, straight or behind a link of the user's own. Saving refuses
// to follow it, as O_NOFOLLOW would, and the file it leads to stays as it was.
TEST_F(SimpleXmlFile, SavingNeverFollowsALinkAnotherUserOwns)
{
    // Only a privileged process may give a file or link to another user, so the test is skipped
    // elsewhere.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a link owned by another user";
    fs::permissions(dir_, fs::perms(01777));
    fs::create_directory(dir_ / "private");
    const fs::path victim = dir_ / "private" / "precious";
    writeFile(victim, "precious");
    fs::create_symlink(victim, dir_ / "planted");
    // lchown changes the owner of the link itself, where chown would follow it and change the file
    // behind it.
    ASSERT_EQ(::lchown((dir_ / "planted").c_str(), 65534, 65534), 0);
    // This link leads to the planted one and from there to the file. Checking the owner of the
    // first link alone would miss the second.
    fs::create_symlink(dir_ / "planted", dir_ / "own-link");

    for (const char* name : {"planted", "own-link"}) {
        SCOPED_TRACE(name);
        const std::string path = (dir_ / name).string();
        try {
            settingsStore(5, 0).saveToFile(path);
            ADD_FAILURE() << "no error";
        } catch (const SimpleXmlError& e) {
            // The error names the path that was passed in, even when the refused link is the
            // second in the chain.
            EXPECT_EQ(e.what(),
                      "Cannot open file \"" + path + "\". Too many levels of symbolic links");
        }
        EXPECT_EQ(readFile(victim), "precious");
        // The link must still be there, as replacing it with a regular file would also have left
        // the target unchanged.
        EXPECT_TRUE(fs::is_symlink(path));
    }
}

// A file rewritten in place (its folder is closed, the file may be written) is read first, to be
// put back if writing fails; like the loader, never more than 1 MiB of it.
TEST_F(SimpleXmlFile, TheInPlaceRewriteReadsNoMoreThanTheLoaderAllows)
{
    const fs::path path = dir_ / "config.xml";
    // The two sizes lie on either side of the limit: exactly 1 MiB is still rewritten, one byte
    // more is refused before anything is written.
    for (const std::int64_t size : {SimpleXml::MaxFileSize, SimpleXml::MaxFileSize + 1}) {
        SCOPED_TRACE(size);
        const std::string old(static_cast<std::size_t>(size), ' ');
        writeFile(path, old);
        fs::permissions(path, fs::perms(0666));
        const std::string message = messageInChild([&] { settingsStore(5, 0).saveToFile(path); });
        if (size <= SimpleXml::MaxFileSize) {
            EXPECT_EQ(message, "");
            EXPECT_EQ(readFile(path), settings5and0);
        } else {
            EXPECT_EQ(message, "Cannot open file \"" + path.string() + "\". File too large");
            // Compared as a truth value so that a failure does not print a megabyte of spaces.
            EXPECT_TRUE(readFile(path) == old) << "the file was changed";
        }
    }
}

TEST_F(SimpleXmlFile, MalformedFileRaisesTheParseMessage)
{
    const fs::path path = dir_ / "config.xml";
    // The theme element is complete but the root is never closed, so the error comes from the
    // parser after the file has been opened and read.
    writeFile(path, "<dovizededidaz><theme>5</theme>");
    SimpleXml store;
    try {
        store.loadFromFile(path);
        FAIL() << "no error";
    } catch (const SimpleXmlError& e) {
        // Only the beginning of the message is fixed here. The full text is printed if it does not
        // match.
        EXPECT_TRUE(std::string(e.what()).starts_with("Invalid XML Element: ")) << e.what();
    }
}

} // namespace
