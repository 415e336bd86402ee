// The DVD page's disc player on the authored test discs: chapters, titles, audio and subtitle
// tracks, the place a disc was left kept across players (as across runs), and an encrypted
// disc. The real player on libmpv (no picture, no sound), the real drive component, and a
// simulated drive whose disc is a DVD-Video folder.
#include "DeviceProvider.h"
#include "DiscResume.h"
#include "DiscTracks.h"
#include "MediaPlayerView.h"
#include "MediaTestSupport.h"
#include "MmcDriveComponent.h"
#include "Present.h"
#include "SimulatedMmcDrive.h"
#include "disc/DiscCommands.h"
#include "disc/PlayerFrame.h"
#include "mpv/MpvPlayer.h"
#include "playback/PlaybackControls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace quorlin;

namespace {

using State = MediaPlayerControl::PlayState;

// The authored disc's chapters start at 0, 4.8, 10.2 and 15 s (the group of pictures that
// holds each mark: 0, 5, 10 and 15 s).
constexpr double ChapterStarts[] = {0, 4.8, 10.2, 15};

class DiscNavigationTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        useHeadlessMpv();
        qunsetenv("QUORLIN_NO_MPV");
        ASSERT_TRUE(settings.isValid());
    }
    void TearDown() override { frame.reset(); }

    // The program as it starts: a drive holding the disc, a player keeping places in the
    // settings folder, and the DVD page visited.
    void start(const char* disc, std::uint8_t protection = 0)
    {
        frame.reset();
        drives.reset();
        const std::string medium = (testMediaDir() + QLatin1String(disc)).toStdString();
        SimulatedMmcDrive::Settings drive;
        // A folder is in the drive while it exists; an image stands in for a device node.
        if (std::filesystem::is_directory(medium))
            drive.mediumFolder = medium;
        drive.copyrightProtection = protection;
        std::vector<DriveCandidate> candidates;
        candidates.push_back(
            {"simulated", medium, medium, std::make_unique<SimulatedMmcDrive>(drive)});
        drives = std::make_unique<MmcDriveComponent>(
            letters, [&candidates]() -> std::optional<std::vector<DriveCandidate>> {
                return std::move(candidates);
            });
        drives->setReadinessWaitMs(10);
        drives->OpenDriveAccess(false, "");
        frame = std::make_unique<TPlayerFrame>(
            createMediaPlayerControl(letters, settings.filePath(QStringLiteral("disc-places"))));
        StartOrResumeDisc(frame.get(), *drives);
    }

    QWidget& widget() { return present(frame->Player().widget(), "disc player's widget"); }
    MpvPlayer& mpv()
    {
        return present(static_cast<MediaPlayerView&>(widget()).player(), "mpv core");
    }
    PlaybackControls& playback() { return present(frame->Player().playback(), "disc playback"); }
    template <typename T> T* child(const char* name)
    {
        return widget().findChild<T*>(QLatin1String(name));
    }
    bool reaches(State wanted)
    {
        return waitUntil([&] { return frame->Player().playState() == wanted; });
    }
    double position() { return mpv().currentText("time-pos").toDouble(); }
    int chapter() { return mpv().currentText("chapter").toInt(); }
    bool inChapter(int wanted)
    {
        return waitUntil([&] {
            return chapter() == wanted && std::abs(position() - ChapterStarts[wanted]) < 1.5;
        });
    }
    void key(int key)
    {
        QWidget* stage = child<QWidget>("discStage");
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(stage, &press);
    }
    QString text(const char* name) { return child<QLabel>(name)->text(); }
    // Chooses the popup entry of a choice button by its text.
    void choose(const char* button, const QString& entry)
    {
        QMenu* menu = child<QToolButton>(button)->menu();
        for (QAction* action : menu->actions())
            if (action->text() == entry) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << button << " has no entry " << entry.toStdString();
    }
    QStringList entries(const char* button)
    {
        QStringList texts;
        for (QAction* action : child<QToolButton>(button)->menu()->actions())
            texts << action->text();
        return texts;
    }

    QTemporaryDir settings;
    DriveLetters letters;
    std::unique_ptr<MmcDriveComponent> drives;
    std::unique_ptr<TPlayerFrame> frame;
};

TEST_F(DiscNavigationTest, ChaptersByButtonKeyAndTheMediaControls)
{
    start("DVD-AUTHORED");
    ASSERT_TRUE(reaches(State::Playing));
    ASSERT_TRUE(waitUntil([&] { return text("chapterText") == "1/4"; }));
    EXPECT_FALSE(child<QToolButton>("previousChapterButton")->isEnabled());
    EXPECT_FALSE(playback().canGoPrevious());
    EXPECT_TRUE(playback().canGoNext());

    child<QToolButton>("nextChapterButton")->click();
    EXPECT_TRUE(inChapter(1));
    EXPECT_TRUE(waitUntil([&] { return text("chapterText") == "2/4"; }));
    key(Qt::Key_PageDown);
    EXPECT_TRUE(inChapter(2));
    playback().next(); // what the desktop's Next does
    EXPECT_TRUE(inChapter(3));
    EXPECT_TRUE(waitUntil([&] { return !playback().canGoNext(); }));
    EXPECT_FALSE(child<QToolButton>("nextChapterButton")->isEnabled());
    playback().next(); // past the last chapter: nothing
    EXPECT_TRUE(inChapter(3));

    playback().previous();
    EXPECT_TRUE(inChapter(2));
    key(Qt::Key_PageUp);
    EXPECT_TRUE(inChapter(1));
    child<QToolButton>("previousChapterButton")->click();
    EXPECT_TRUE(inChapter(0));
    // The position stays the disc's, not the chapter's.
    EXPECT_TRUE(waitUntil([&] { return std::abs(playback().position() - position()) < 0.5; }));
}

TEST_F(DiscNavigationTest, SecondTitleChosenAndPlayed)
{
    start("DVD-TWO-TITLES");
    ASSERT_TRUE(reaches(State::Playing));
    auto* titles = child<QToolButton>("titleButton");
    // A bare disc start plays the longest: the second title, of 7 s.
    EXPECT_TRUE(titles->isVisibleTo(&widget()));
    EXPECT_EQ(entries("titleButton"), (QStringList{"Title 1 (0:04)", "Title 2 (0:07)"}));
    EXPECT_TRUE(waitUntil([&] { return mpv().currentText("duration").toDouble() > 6.5; }));
    // Its sound has no language: named by its place.
    EXPECT_TRUE(waitUntil([&] { return entries("audioButton") == QStringList{"Track 1"}; }));

    choose("titleButton", "Title 1 (0:04)");
    EXPECT_TRUE(waitUntil([&] {
        const double length = mpv().currentText("duration").toDouble();
        return length > 3.5 && length < 4.5;
    }));
    EXPECT_TRUE(reaches(State::Playing));
    EXPECT_EQ(mpv().currentText("path"), "dvd://0");

    key(Qt::Key_T);
    EXPECT_TRUE(waitUntil([&] { return mpv().currentText("path") == "dvd://1"; }));
    EXPECT_TRUE(reaches(State::Playing));
}

// A drive's device node gives the disc as its sectors, not as files: the image of the two-title
// disc stands in for it (libdvdread reads its UDF file system, as it reads /dev/sr0).
TEST_F(DiscNavigationTest, ADiscReadAsSectorsListsAndPlaysItsTitles)
{
    start("two-titles.iso");
    ASSERT_TRUE(reaches(State::Playing));
    EXPECT_EQ(entries("titleButton"), (QStringList{"Title 1 (0:04)", "Title 2 (0:07)"}));
    choose("titleButton", "Title 1 (0:04)");
    EXPECT_TRUE(waitUntil([&] { return mpv().currentText("path") == "dvd://0"; }));
    EXPECT_TRUE(reaches(State::Playing));
}

TEST_F(DiscNavigationTest, AudioAndSubtitlesChosenByLanguage)
{
    start("DVD-AUTHORED");
    ASSERT_TRUE(reaches(State::Playing));
    ASSERT_TRUE(waitUntil([&] { return entries("audioButton").size() == 2; }));
    EXPECT_EQ(entries("audioButton"), (QStringList{"English", "Deutsch"}));
    EXPECT_EQ(entries("subtitleButton"), (QStringList{"No subtitles", "English"}));

    choose("audioButton", "Deutsch");
    EXPECT_TRUE(waitUntil([&] { return mpv().currentText("aid") == "2"; }));
    EXPECT_TRUE(waitUntil([&] { return mpv().currentText("current-tracks/audio/lang") == "de"; }));
    choose("subtitleButton", "English");
    EXPECT_TRUE(waitUntil([&] { return mpv().currentText("sid") == "1"; }));

    // The keys: the next audio track (after the last, the first), the next subtitle (after the
    // last, none).
    key(Qt::Key_A);
    EXPECT_TRUE(waitUntil([&] { return mpv().currentText("aid") == "1"; }));
    key(Qt::Key_C);
    EXPECT_TRUE(waitUntil([&] { return mpv().currentText("sid") == "no"; }));
    key(Qt::Key_C);
    EXPECT_TRUE(waitUntil([&] { return mpv().currentText("sid") == "1"; }));
    EXPECT_TRUE(
        waitUntil([&] { return child<QToolButton>("subtitleButton")->text() == "English"; }));
}

// Closing the program and starting it again: the disc resumes at its place, title and tracks.
TEST_F(DiscNavigationTest, StartedAgainTheDiscResumesWhereItWasLeft)
{
    start("DVD-AUTHORED");
    ASSERT_TRUE(reaches(State::Playing));
    ASSERT_TRUE(waitUntil([&] { return entries("audioButton").size() == 2; }));
    choose("audioButton", "Deutsch");
    choose("subtitleButton", "English");
    playback().seekTo(12.5);
    ASSERT_TRUE(waitUntil([&] { return std::abs(position() - 12.5) < 0.5; }));
    ASSERT_TRUE(waitUntil([&] { return mpv().currentText("aid") == "2"; }));
    ASSERT_TRUE(waitUntil([&] { return mpv().currentText("sid") == "1"; }));
    playback().pause();
    ASSERT_TRUE(reaches(State::Paused));
    const double left = position();

    start("DVD-AUTHORED"); // a new player, as after the program was closed
    ASSERT_TRUE(reaches(State::Playing));
    EXPECT_TRUE(waitUntil([&] { return std::abs(position() - left) < 1.0; }))
        << position() << " for " << left;
    EXPECT_EQ(mpv().currentText("aid"), "2");
    EXPECT_EQ(mpv().currentText("sid"), "1");

    // Another disc, seen for the first time, starts at its beginning.
    start("DVD-TWO-TITLES");
    ASSERT_TRUE(reaches(State::Playing));
    EXPECT_LT(position(), 1.0);
}

// Stopped with the player's own Stop and started again: a DVD player's resume.
TEST_F(DiscNavigationTest, StoppedAndStartedAgainTheDiscGoesOnWhereItStopped)
{
    start("DVD-AUTHORED");
    ASSERT_TRUE(reaches(State::Playing));
    playback().seekTo(8);
    ASSERT_TRUE(waitUntil([&] { return std::abs(position() - 8) < 0.5; }));
    child<QToolButton>("stopButton")->click();
    ASSERT_TRUE(reaches(State::Stopped));

    StartOrResumeDisc(frame.get(), *drives); // the DVD page again
    ASSERT_TRUE(reaches(State::Playing));
    EXPECT_TRUE(waitUntil([&] { return std::abs(position() - 8) < 1.0; })) << position();
}

// A disc's language codes as the audio and subtitle choices name them.
TEST(DiscLanguages, NamedAsTheirSpeakersWriteThem)
{
    const struct
    {
        const char* code;
        const char* name;
    } cases[] = {
        {"en", "English"}, {"EN", "English"}, {"de", "Deutsch"}, {"fr", "Français"},
        {"es", "Español"}, {"ja", "日本語"},  {"ca", "Català"}, // from Qt, capitalised
        {"qq", "qq"},                                           // no such language
    };
    for (const auto& c : cases)
        EXPECT_EQ(languageName(QString::fromLatin1(c.code)), QString::fromUtf8(c.name)) << c.code;
}

// Bad bytes in the file of places: each line is read alone, and those it cannot read count as
// discs never seen.
TEST(DiscResumeFile, LinesThatCannotBeReadAreLeftOut)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("disc-places"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("aaa 0 12.5 2 1\n"
                  "bbb 1 x 2 1\n"
                  "ccc -1 3 0 0\n"
                  "\xff\xfe garbage\n"
                  "ddd 0 nan 0 -1\n"
                  "eee 1 7 0 0\n");
    }
    DiscResume places(file);
    EXPECT_EQ(places.find("aaa"), (DiscPlace{0, 12.5, 2, 1}));
    EXPECT_EQ(places.find("bbb"), std::nullopt);
    EXPECT_EQ(places.find("ccc"), std::nullopt);
    EXPECT_EQ(places.find("ddd"), std::nullopt);
    EXPECT_EQ(places.find("eee"), (DiscPlace{1, 7, 0, 0}));

    // The newest first, and only the last few discs.
    for (int i = 0; i < DiscResume::KeptDiscs; ++i)
        places.remember("disc" + QByteArray::number(i), {0, double(i), 0, -1});
    DiscResume reread(file);
    EXPECT_EQ(reread.find("aaa"), std::nullopt);
    EXPECT_EQ(reread.find("disc0"), (DiscPlace{0, 0, 0, -1}));
    EXPECT_EQ(reread.find("disc9"), (DiscPlace{0, 9, 0, -1}));
}

// What may sit where the file is expected: nothing is read from it, and the player starts.
TEST(DiscResumeFile, AFifoOrAHugeFileIsNoFileOfPlaces)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(DiscResume(fifo).find("aaa"), std::nullopt); // returns: never waits for a writer

    const QString huge = folder.filePath(QStringLiteral("huge"));
    QFile out(huge);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    const QByteArray junk(1024 * 1024, 'x');
    for (int i = 0; i < 4; ++i)
        out.write(junk);
    out.write("\naaa 0 12.5 2 1\n");
    out.close();
    EXPECT_EQ(DiscResume(huge).find("aaa"), std::nullopt); // not read past its bound
}

struct EncryptedCase
{
    const char* name;
    const char* disc;
    std::uint8_t drivesProtection; // what the drive's READ DVD STRUCTURE says
};

class EncryptedDisc : public DiscNavigationTest, public testing::WithParamInterface<EncryptedCase>
{
};

// Told by the drive (a pressed CSS disc's copyright information) or by the disc's own sectors
// (a folder): no library here decrypts them, so the picture says so and nothing is opened.
TEST_P(EncryptedDisc, ShowsTheMessageInsteadOfNoise)
{
    start(GetParam().disc, GetParam().drivesProtection);
    auto* message = child<QLabel>("discMessage");
    ASSERT_TRUE(waitUntil([&] { return message->isVisibleTo(&widget()); }));
    EXPECT_TRUE(message->text().contains("encrypted"));
    EXPECT_TRUE(message->text().contains("apt install libdvd-pkg"));
    EXPECT_TRUE(message->text().contains("dpkg-reconfigure libdvd-pkg"));
    EXPECT_EQ(frame->Player().playState(), State::Stopped);
    EXPECT_EQ(playback().status(), PlaybackStatus::Stopped);
    EXPECT_EQ(mpv().currentText("path"), ""); // mpv never opened the disc

    // The plain disc in its place plays, and the message goes.
    start("DVD-AUTHORED");
    EXPECT_TRUE(reaches(State::Playing));
    EXPECT_FALSE(child<QLabel>("discMessage")->isVisibleTo(&widget()));
}

// With a CSS library to be loaded, the player leaves an encrypted disc to it and mpv: the disc
// the drive calls CSS (authored plain here) plays.
TEST_F(DiscNavigationTest, WithACssLibraryAnEncryptedDiscIsOpened)
{
    qputenv("QUORLIN_LIBDVDCSS", "libz.so.1"); // any library that loads stands in for it
    start("DVD-AUTHORED", 1);
    EXPECT_TRUE(reaches(State::Playing));
    EXPECT_FALSE(child<QLabel>("discMessage")->isVisibleTo(&widget()));
    qunsetenv("QUORLIN_LIBDVDCSS");
}

INSTANTIATE_TEST_SUITE_P(Discs, EncryptedDisc,
                         testing::Values(EncryptedCase{"ScrambledSectors", "DVD-SCRAMBLED", 0},
                                         EncryptedCase{"DriveSaysCss", "DVD-AUTHORED", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
