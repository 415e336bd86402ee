#pragma once

#include "Fakes.h"
#include "LoopbackHttpServer.h"
#include "MainForm.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace quorlin {

// Failure messages show texts as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A main window made of the real HTTP client, XML document, result viewer, widgets and
// settings store, with stand-ins for the players, the drives, the web page and the docking.
// The video service's feed and its web site are two loopback servers whose answers each test
// chooses, so that a request sent to the wrong one is seen.
class MainFormFixture : public testing::Test
{
  protected:
    MainFormFixture();
    ~MainFormFixture() override;

    // Makes the window (settings file, if any, already in place).
    void createForm();
    // Makes the window, runs its create handler and shows it, as the program does.
    void startForm();

    // The web endpoint: the site of pictures, movies and the Referer.
    std::string web() const { return server.baseUrl(); }
    std::string settingsPath() const;
    void writeSettings(const std::string& bytes) const;
    std::string readSettings() const;

    // The feed server answers every search with feed; the web site serves pictures.
    void serveFeed(std::string feed);
    // The feed server answers every search with answer.
    void serveFeedAnswer(RawResponse answer);
    // Requests the feed server saw.
    std::vector<RecordedRequest> feedRequests() const { return feedServer.requests(); }
    // Requests the web site saw whose target starts with pathPrefix.
    std::vector<RecordedRequest> requestsFor(const std::string& pathPrefix) const;

    // Runs one handler through the window's error guard, as a Qt event would.
    void handle(const std::function<void()>& handler) { form->handleEvent(handler); }

    // The drive component; a stand-in that knows no drive when empty.
    std::function<std::unique_ptr<OpticalDrives>(DriveLetters&)> createDrives;
    // The movie controls; stand-ins that record into log when empty.
    FlashPlayerFactory createMovies;
    // The desktop's media controls; none when empty.
    std::function<std::unique_ptr<MediaControls>(std::vector<DesktopPlayer>, MediaControlsHooks)>
        createMediaControls;
    // Shows an error after it is recorded in errors (the real error box, say); nothing when empty.
    std::function<void(QWidget*, const QString&)> showError;

    LoopbackHttpServer server;     // the web site
    LoopbackHttpServer feedServer; // the feed endpoint
    std::string feedEndpoint;      // feedServer's address when empty
    QTemporaryDir directory;
    QString defaultSettingsDirectory; // none when empty
    FakeLog log;
    std::vector<QString> errors;
    std::vector<QString> openedInBrowser; // what passed the address filter to the browser
    std::unique_ptr<TMainForm> form;
};

// An Atom feed with Media RSS groups, one per (id, title) pair, for the server at base.
std::string feedOf(const std::string& base,
                   const std::vector<std::pair<std::string, std::string>>& videos);
// The same, with the given raw text as the body of each entry.
std::string feedWithEntries(const std::vector<std::string>& entries);
// The picture the web site serves for every thumbnail: a GIF unlike the window's own pictures.
extern const std::string servedPicture;

} // namespace quorlin
