// The settings file beside the executable: read at start, written at close.
#include "MainFormFixture.h"
#include "theme/AdvAppStyler.h"
#include "theme/AdvToolBarOfficeStyler.h"
#include "widgets/OfficeRadioGroup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace quorlin;

namespace {

// Gives the exact bytes of a settings file, CRLF line ends included. Tests use it both as input
// and as the expected output, so a change in layout shows up as a failure.
std::string settingsFile(const std::string& theme, const std::string& position)
{
    return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<dovizededidaz>\r\n  <theme>" +
           theme + "</theme>\r\n  <position>" + position + "</position>\r\n</dovizededidaz>\r\n";
}

class Settings : public MainFormFixture
{
  protected:
    void close() { form->close(); }
};

TEST_F(Settings, FirstRunWithoutChoicesWritesMinusOneTwice)
{
    startForm();
    close();
    // -1 is the index of a group with no row chosen; it is written like any other value.
    EXPECT_EQ(readSettings(), settingsFile("-1", "-1"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Settings, ChoicesApplyAtOnceAndAreWrittenOnlyAtClose)
{
    startForm();
    log.clear();
    form->rbgPosition->setItemIndex(1);
    form->rbgTheme->setItemIndex(6);
    EXPECT_TRUE(log.has("dock right"));
    EXPECT_EQ(form->AppStyler->style(), TTMSStyle::tsOffice2007Silver);
    // The choices have already changed the dock and the style, yet no file exists until the form
    // closes.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(settingsPath())));
    close();
    EXPECT_EQ(readSettings(), settingsFile("6", "1"));
}

// File content, and the rows and docking that must come of it after loading.
struct LoadCase
{
    std::string file;
    int theme;
    int position;
    const char* dock; // nullptr: the bar is not re-docked
};

TEST_F(Settings, LoadTable)
{
    // Values go by place, not by name: the first child is the theme, the second the position. Too
    // large a number becomes the last row, so 12 gives 8 and 99 gives 1; a negative or unreadable
    // one gives -1. In the fifth file the comment counts as the first child, so the theme is -1,
    // and the 3 from <theme> is read as the position and cut to 1.
    const LoadCase cases[] = {
        {settingsFile("5", "0"), 5, 0, "dock left"},
        {settingsFile("12", "99"), 8, 1, "dock right"},
        {settingsFile("-7", "abc"), -1, -1, nullptr},
        {"<?xml version=\"1.0\"?><other><a>2</a><b>1</b></other>", 2, 1, "dock right"},
        {"<settings><!-- note --><theme>3</theme><position>1</position></settings>", -1, 1,
         "dock right"},
        {"<x><THEME>4</theme><Position>0</POSITION></X>", 4, 0, "dock left"},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.file);
        writeSettings(c.file);
        form.reset();
        errors.clear();
        createForm();
        log = FakeLog(); // the docking on the left that comes with the window is not the file's
        // Calls FormCreate directly instead of startForm(), so that the log can be emptied between
        // building the window and reading the file.
        handle([this] { form->FormCreate(form.get()); });
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].toStdString());
        EXPECT_EQ(form->rbgTheme->itemIndex(), c.theme);
        EXPECT_EQ(form->rbgPosition->itemIndex(), c.position);
        std::vector<std::string> docks;
        for (const std::string& event : log.events)
            if (event.starts_with("dock "))
                docks.push_back(event);
        if (c.dock) {
            EXPECT_FALSE(docks.empty()) << "re-docked";
            // Docking may happen more than once, but each time on the side the file names.
            for (const std::string& dock : docks)
                EXPECT_EQ(dock, c.dock);
        } else {
            EXPECT_TRUE(docks.empty()) << docks.front();
        }
        // The drive start comes after the settings, so this also shows that loading went through.
        EXPECT_TRUE(log.has("OpenDriveAccess false ''"));
    }
}

TEST_F(Settings, ThemeRowsMapToThemes)
{
    const TTMSStyle expected[] = {
        TTMSStyle::tsOffice2003Blue,   TTMSStyle::tsOffice2003Silver,
        TTMSStyle::tsOffice2003Olive,  TTMSStyle::tsOffice2003Classic,
        TTMSStyle::tsOffice2007Luna,   TTMSStyle::tsOffice2007Obsidian,
        TTMSStyle::tsOffice2007Silver, TTMSStyle::tsWindowsXP,
        TTMSStyle::tsWhidbey,
    };
    startForm();
    // The group starts at -1 and the rows run from 8 down to 0, so every step is a real change of
    // the selection.
    for (int row = 8; row >= 0; --row) {
        form->rbgTheme->setItemIndex(row);
        EXPECT_EQ(form->AppStyler->style(), expected[row]) << "row " << row;
        // The frames and the caption glyphs follow the theme's colours.
        EXPECT_EQ(form->rbgTheme->borderColor(),
                  form->AdvToolBarOfficeStyler1->PageAppearance().BorderColor);
        EXPECT_EQ(form->rbgPosition->borderColor(),
                  form->AdvToolBarOfficeStyler1->PageAppearance().BorderColor);
        EXPECT_EQ(form->AdvToolBarOfficeStyler1->PagerCaption().TextColor,
                  form->AdvToolBarOfficeStyler1->TabAppearance().TextColor);
    }
}

TEST_F(Settings, MinusOneStillCopiesTheColours)
{
    writeSettings(settingsFile("-1", "-1"));
    createForm();
    // Before FormCreate the groups still have their default frame, which makes the later change of
    // colour visible.
    EXPECT_EQ(form->rbgTheme->borderColor(), QColor(192, 192, 192)); // clSilver until set
    form->handleEvent([this] { form->FormCreate(form.get()); });
    // With -1 no theme is set and the style stays as it was, but the frame colours are still taken
    // from the styler.
    EXPECT_EQ(form->AppStyler->style(), TTMSStyle::tsOffice2007Obsidian);
    EXPECT_EQ(form->rbgTheme->borderColor(),
              form->AdvToolBarOfficeStyler1->PageAppearance().BorderColor);
}

TEST_F(Settings, BrokenFileIsReportedAndSkipsTheDriveStart)
{
    // The first two are not well-formed XML. The third is, but it has only one child, so there is
    // no position to read.
    const std::pair<std::string, std::string> cases[] = {
        {"<a><b>1</b>", "Invalid"},
        {"text before <a/>", "Invalid"},
        {"<a><theme>1</theme></a>", "does not hold a theme and a position"},
    };
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(file);
        writeSettings(file);
        form.reset();
        log = FakeLog();
        errors.clear();
        startForm();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].toStdString().find(message), std::string::npos)
            << errors[0].toStdString();
        // The error ends this part of the start before the drive is opened, and the theme stays
        // unchosen; showing the window goes on regardless.
        EXPECT_FALSE(log.has("OpenDriveAccess false ''"));
        EXPECT_EQ(form->rbgTheme->itemIndex(), -1);
        // The window still shows.
        EXPECT_TRUE(log.has("navigate 'http://maker.test/licensing/license3.html '"));
    }
}

TEST_F(Settings, UnwritableFileIsReportedAndTheWindowStillCloses)
{
    startForm();
    // A directory in the file's place cannot be replaced, not even by root.
    ASSERT_TRUE(QDir(directory.path()).mkpath(QStringLiteral("config.xml/keep")));
    // Shown first, because a form that never appeared would pass the visibility check below
    // without having closed.
    form->show();
    form->close();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Cannot "))) << errors[0].toStdString();
    EXPECT_FALSE(form->isVisible());
    // The failed write must leave what was in its way untouched.
    EXPECT_TRUE(
        QFileInfo(QString::fromStdString(settingsPath()) + QStringLiteral("/keep")).isDir());
}

// A copy installed for everyone keeps each user's settings in the user's own folder; a
// config.xml it brings beside the executable (read-only) holds the settings until then.
TEST_F(Settings, ADefaultFileBesideTheProgramIsReadUntilTheUserHasOwnSettings)
{
    QTemporaryDir program;
    const QString preset = program.filePath(QStringLiteral("config.xml"));
    {
        QFile file(preset);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(settingsFile("8", "1")));
    }
    // Read-only like an installed copy, so the settings can't simply be written back to where they
    // were read.
    QFile::setPermissions(preset,
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    defaultSettingsDirectory = program.path() + u'/';

    startForm();
    EXPECT_EQ(form->rbgTheme->itemIndex(), 8);
    EXPECT_EQ(form->rbgPosition->itemIndex(), 1);
    EXPECT_TRUE(log.has("dock right"));
    form->rbgTheme->setItemIndex(2);
    close();
    // The changed theme is written together with the position that came from the default file, so
    // the user's file is complete by itself.
    EXPECT_EQ(readSettings(), settingsFile("2", "1"));

    // From now on the user's own file holds.
    form.reset();
    log = FakeLog();
    startForm();
    // Both files exist now; the user's 2 wins over the default's 8.
    EXPECT_EQ(form->rbgTheme->itemIndex(), 2);
    QFile file(preset);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), settingsFile("8", "1"));
    EXPECT_TRUE(errors.empty());
}

} // namespace
