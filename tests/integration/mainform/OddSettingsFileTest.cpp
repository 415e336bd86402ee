// A "config.xml" that is not a plain small file, met at start-up by the real window: a
// directory counts as no file; a FIFO or an oversized file is reported at once.
#include "MainFormFixture.h"
#include "widgets/OfficeRadioGroup.h"

#include <QDir>
#include <sys/stat.h>

using namespace quorlin;

namespace {

class OddSettingsFile : public MainFormFixture
{
  protected:
    void expectReportedAtOnce(const std::string& reason)
    {
        startForm();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].toStdString(),
                  "Cannot open file \"" + settingsPath() + "\". " + reason);
        EXPECT_FALSE(log.has("OpenDriveAccess false ''"));
        EXPECT_EQ(form->rbgTheme->itemIndex(), -1);
        // The window still shows.
        EXPECT_TRUE(log.has("navigate 'http://maker.test/licensing/license3.html '"));
    }
};

TEST_F(OddSettingsFile, DirectoryCountsAsNoFileAndTheDrivesStart)
{
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(settingsPath())));
    startForm();
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_TRUE(log.has("OpenDriveAccess false ''"));
    EXPECT_FALSE(log.has("dock right"));
}

TEST_F(OddSettingsFile, FifoIsReportedWithoutWaitingForAWriter)
{
    ASSERT_EQ(::mkfifo(settingsPath().c_str(), 0600), 0);
    expectReportedAtOnce("Invalid argument");
}

TEST_F(OddSettingsFile, FileOverOneMebibyteIsReportedUnread)
{
    // Well-formed settings that would dock on the right, padded past the limit.
    writeSettings("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<dovizededidaz>\r\n"
                  "  <theme>8</theme>\r\n  <position>1</position>\r\n</dovizededidaz>\r\n<!--" +
                  std::string(1 << 20, 'x') + "-->\r\n");
    expectReportedAtOnce("File too large");
    EXPECT_FALSE(log.has("dock right"));
}

} // namespace
