// The media controls on a bus of their own (the test runs under dbus-run-session), driven by
// the clients a desktop uses: playerctl, and gdbus for what playerctl does not send.
#include "FakePlayback.h"
#include "mediacontrols/MediaControls.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace quorlin;

namespace {

} // namespace

// Failure messages show texts as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The player the controls speak for: a medium of 20 seconds, 6 seconds in, at half volume.
class PlayingPlayer : public FakePlayback
{
  public:
    PlayingPlayer()
    {
        duration_ = 20;
        position_ = 6;
        setVolume(50);
    }
};

// Runs a client to its end while the event loop serves the bus (the object answers from it).
QString run(const QString& program, const QStringList& arguments, QString* errors = nullptr)
{
    QProcess client;
    client.start(program, arguments);
    const QDeadlineTimer deadline(10000);
    while (client.state() != QProcess::NotRunning && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (errors)
        *errors = QString::fromUtf8(client.readAllStandardError()).trimmed();
    return QString::fromUtf8(client.readAllStandardOutput()).trimmed();
}

QString playerctl(const QStringList& arguments)
{
    // Naming the player keeps playerctl from picking another one on the bus.
    return run("playerctl", QStringList{"--player=quorlin_player"} + arguments);
}

QString callOnPlayer(const QString& method, const QStringList& arguments, QString* errors = nullptr)
{
    return run("gdbus",
               QStringList{"call", "--session", "--dest", "org.mpris.MediaPlayer2.quorlin_player",
                           "--object-path", "/org/mpris/MediaPlayer2", "--method", method} +
                   arguments,
               errors);
}

// What gdbus says of OpenUri's error reply; empty when it was taken.
QString openUriError(const QString& uri)
{
    QString errors;
    callOnPlayer("org.mpris.MediaPlayer2.Player.OpenUri", {uri}, &errors);
    return errors;
}

class MediaControlsBusTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
        controls = createMediaControls(players(), {[this] { ++raised; }, [this] { ++quits; },
                                                   [this](const QString& uri) {
                                                       opened.push_back(uri);
                                                       return programRefuses;
                                                   }});
        player.start(); // the first track
    }

    std::vector<DesktopPlayer> players()
    {
        return {{&player, [] { return TrackLabel{"Life in Green", "http://h/vi/4.jpg"}; }}};
    }

    PlayingPlayer player;
    int raised = 0;
    int quits = 0;
    std::vector<QString> opened;
    QString programRefuses; // what the program answers to an address it is handed
    std::unique_ptr<MediaControls> controls;
};

TEST_F(MediaControlsBusTest, ClientsReadThePlayer)
{
    EXPECT_EQ(playerctl({"status"}), "Playing");
    EXPECT_EQ(playerctl({"metadata", "title"}), "Life in Green");
    EXPECT_EQ(playerctl({"metadata", "mpris:artUrl"}), "http://h/vi/4.jpg");
    EXPECT_EQ(playerctl({"metadata", "mpris:length"}), "20000000");
    // playerctl moves a playing player's position on by the time since it read it.
    EXPECT_NEAR(playerctl({"position"}).toDouble(), 6, 0.2);
    EXPECT_EQ(playerctl({"volume"}), "0.500000");

    player.become(PlaybackStatus::Stopped); // nothing the user chose is open
    EXPECT_EQ(playerctl({"status"}), "Stopped");
    EXPECT_EQ(playerctl({"metadata", "title"}), "");
}

TEST_F(MediaControlsBusTest, ClientsDriveThePlayer)
{
    const struct
    {
        QStringList command;
        std::vector<std::string> calls;
    } cases[] = {
        {{"pause"}, {"pause"}},
        {{"play-pause"}, {"pause"}}, // it plays
        {{"stop"}, {"stop"}},
        {{"position", "3+"}, {"seek 9.000000"}},
        {{"position", "10-"}, {"seek 0.000000"}}, // not before the start
        {{"position", "12"}, {"seek 12.000000"}},
        {{"position", "25"}, {}}, // past the end: dropped
    };
    for (const auto& c : cases) {
        player.commands.clear();
        playerctl(c.command);
        EXPECT_EQ(player.commands, c.calls) << c.command.join(' ').toStdString();
    }
    player.become(PlaybackStatus::Paused);
    player.commands.clear();
    playerctl({"play-pause"});
    EXPECT_EQ(player.commands, std::vector<std::string>{"play"});

    // The desktop's level is the player's, out of 100; one above nothing unmutes.
    player.setMuted(true);
    EXPECT_EQ(playerctl({"volume"}), "0.000000");
    playerctl({"volume", "0.25"});
    EXPECT_EQ(player.volume(), 25);
    EXPECT_FALSE(player.isMuted());
}

QString playerProperty(const char* name)
{
    return callOnPlayer("org.freedesktop.DBus.Properties.Get",
                        {"org.mpris.MediaPlayer2.Player", QString::fromLatin1(name)});
}

// A disc's chapters: next and previous reach the player only where there is such a chapter.
TEST_F(MediaControlsBusTest, NextAndPreviousGoWhereThePlayerHasAPart)
{
    const struct
    {
        bool next, previous;
        const char* canGoNext;
        const char* canGoPrevious;
        std::vector<std::string> calls;
    } cases[] = {
        {false, false, "(<false>,)", "(<false>,)", {}},
        {true, false, "(<true>,)", "(<false>,)", {"next"}},
        {false, true, "(<false>,)", "(<true>,)", {"previous"}},
        {true, true, "(<true>,)", "(<true>,)", {"next", "previous"}},
    };
    for (const auto& c : cases) {
        player.canGoNext_ = c.next;
        player.canGoPrevious_ = c.previous;
        player.commands.clear();
        EXPECT_EQ(playerProperty("CanGoNext"), c.canGoNext);
        EXPECT_EQ(playerProperty("CanGoPrevious"), c.canGoPrevious);
        // Called as such: playerctl itself asks CanGoNext first.
        callOnPlayer("org.mpris.MediaPlayer2.Player.Next", {});
        callOnPlayer("org.mpris.MediaPlayer2.Player.Previous", {});
        EXPECT_EQ(player.commands, c.calls) << c.next << c.previous;
    }
    player.become(PlaybackStatus::Stopped); // nothing open: nothing to go to
    player.commands.clear();
    EXPECT_EQ(playerProperty("CanGoNext"), "(<false>,)");
    callOnPlayer("org.mpris.MediaPlayer2.Player.Next", {});
    EXPECT_TRUE(player.commands.empty());
}

TEST_F(MediaControlsBusTest, SetPositionForAnotherTrackIsDropped)
{
    player.start(); // the same video again: another track
    callOnPlayer("org.mpris.MediaPlayer2.Player.SetPosition",
                 {"/org/quorlin/player/track/1", "2000000"});
    EXPECT_TRUE(player.commands.empty());
    callOnPlayer("org.mpris.MediaPlayer2.Player.SetPosition",
                 {"/org/quorlin/player/track/2", "2000000"});
    EXPECT_EQ(player.commands, std::vector<std::string>{"seek 2.000000"});
}

TEST_F(MediaControlsBusTest, RaiseAndQuitReachTheProgram)
{
    // playerctl has no command for these two, so they are sent through gdbus. Each has to reach
    // its own callback once.
    callOnPlayer("org.mpris.MediaPlayer2.Raise", {});
    EXPECT_EQ(raised, 1);
    callOnPlayer("org.mpris.MediaPlayer2.Quit", {});
    EXPECT_EQ(quits, 1);
}

// playerctl --follow prints a property each time the player announces that it changed.
TEST_F(MediaControlsBusTest, ChangesAreAnnounced)
{
    QProcess follower;
    follower.start("playerctl", {"--player=quorlin_player", "--follow", "status"});
    const auto waitFor = [&follower](const QString& line) {
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (follower.canReadLine() && QString::fromUtf8(follower.readLine()).trimmed() == line)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(waitFor("Playing"));
    player.become(PlaybackStatus::Paused);
    EXPECT_TRUE(waitFor("Paused"));
    player.become(PlaybackStatus::Stopped);
    EXPECT_TRUE(waitFor("Stopped"));
    follower.kill();
    follower.waitForFinished();
}

// A seek that lands reaches the desktop as Seeked, in microseconds, for the followed player only.
TEST_F(MediaControlsBusTest, ALandedSeekIsSignalled)
{
    FakePlayback other; // the other player, never started
    controls.reset();
    controls = createMediaControls({{&other, [] { return TrackLabel{}; }}, players().front()}, {});
    player.start();
    QProcess monitor;
    monitor.start("gdbus",
                  {"monitor", "--session", "--dest", "org.mpris.MediaPlayer2.quorlin_player",
                   "--object-path", "/org/mpris/MediaPlayer2"});
    QString seen;
    const auto waitFor = [&](const QString& text, int ms = 10000) {
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired() && !seen.contains(text)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            seen += QString::fromUtf8(monitor.readAll());
        }
        return seen.contains(text);
    };
    // gdbus names the owner once it listens, but its match rule may still be on the way: both
    // seeks are sent again until the monitor shows one.
    ASSERT_TRUE(waitFor("is owned by")) << seen.toStdString();
    const QDeadlineTimer deadline(10000);
    do {
        emit other.seeked(3);
        emit player.seeked(7.5);
    } while (!waitFor("Seeked (int64 7500000,)", 100) && !deadline.hasExpired());
    EXPECT_TRUE(seen.contains("Seeked (int64 7500000,)")) << seen.toStdString();
    EXPECT_FALSE(seen.contains("int64 3000000")) << seen.toStdString();
    monitor.kill();
    monitor.waitForFinished();
}

QString rootProperty(const char* name)
{
    return callOnPlayer("org.freedesktop.DBus.Properties.Get",
                        {"org.mpris.MediaPlayer2", QString::fromLatin1(name)});
}

TEST_F(MediaControlsBusTest, OpenUriHandsFilesAndWebAddressesToTheProgram)
{
    EXPECT_EQ(rootProperty("SupportedUriSchemes"), "(<['file', 'http', 'https']>,)");
    const QString types = rootProperty("SupportedMimeTypes");
    for (const char* type : {"'video/webm'", "'video/mp4'", "'audio/mpeg'", "'audio/ogg'"})
        EXPECT_TRUE(types.contains(QLatin1String(type))) << type << " in " << types.toStdString();

    QTemporaryDir dir;
    const auto file = [&](const char* name, const QByteArray& bytes) {
        QFile out(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return QUrl::fromLocalFile(out.fileName()).toString(QUrl::FullyEncoded);
    };
    const QString clip = file("my clip.webm", QByteArray::fromHex("1a45dfa3") + "webm");
    const QString notes = file("notes.txt", "Shopping: milk, eggs.\n");

    playerctl({"open", clip});
    playerctl({"open", "https://videos.test/a.mp4"});
    EXPECT_EQ(opened, (std::vector<QString>{clip, "https://videos.test/a.mp4"}));

    // Refused with an error and without asking the program: another scheme, a file that is no
    // video or sound (a playlist would open addresses nobody gave).
    opened.clear();
    for (const QString& uri : {QStringLiteral("ftp://videos.test/a.webm"), notes}) {
        const QString errors = openUriError(uri);
        EXPECT_TRUE(errors.contains("org.freedesktop.DBus.Error.NotSupported"))
            << uri.toStdString() << ": " << errors.toStdString();
    }
    EXPECT_TRUE(opened.empty());

    // The program's own refusal (a missing file, say) is the caller's error too.
    programRefuses = QStringLiteral("This file cannot be found");
    const QString errors = openUriError(clip);
    EXPECT_TRUE(errors.contains("This file cannot be found")) << errors.toStdString();
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(MediaControlsBusTest, WithoutAProgramToOpenThemNoAddressesAreTaken)
{
    controls.reset();
    controls = createMediaControls(players(), {});
    EXPECT_EQ(rootProperty("SupportedUriSchemes"), "(<@as []>,)");
    EXPECT_EQ(rootProperty("SupportedMimeTypes"), "(<@as []>,)");
    const QString errors = openUriError("https://videos.test/a.mp4");
    EXPECT_TRUE(errors.contains("org.freedesktop.DBus.Error.NotSupported")) << errors.toStdString();
}

TEST_F(MediaControlsBusTest, ASecondCopyTakesANameOfItsOwn)
{
    // Another program (on a connection of its own) holds the name when this one starts.
    controls.reset();
    QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "other");
    ASSERT_TRUE(other.registerService("org.mpris.MediaPlayer2.quorlin_player"));
    controls = createMediaControls(players(), {});
    const QString players = run("playerctl", {"--list-all"});
    EXPECT_TRUE(players.split('\n').contains("quorlin_player")) << players.toStdString();
    EXPECT_TRUE(players.split('\n').contains(
        QString("quorlin_player.instance%1").arg(QCoreApplication::applicationPid())))
        << players.toStdString();
    other.unregisterService("org.mpris.MediaPlayer2.quorlin_player");
    QDBusConnection::disconnectFromBus("other");
}

} // namespace
