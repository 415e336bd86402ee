/*
 * Test doubles for the main form's services write the commands they receive as text lines into one
 * shared FakeLog, so a test can check both what was called and in what order. fakeServices builds
 * the factories that hand that log to each double. Control also runs the other way: the test sets
 * moviePlaying, discState or refuseDiscCalls in the log, and the doubles answer from them.
 */
#include "Fakes.h"

#include "layout/Align.h"

#include <algorithm>

namespace quorlin {

// Matches a whole entry, not a part: "movie 1" does not find "movie 1 created".
bool FakeLog::has(const std::string& event) const
{
    return std::find(events.begin(), events.end(), event) != events.end();
}

namespace {

std::string movieLine(int serial, const std::string& what)
{
    return "movie " + std::to_string(serial) + " " + what;
}

} // namespace

std::string FakeLog::currentMovie(const std::string& what) const
{
    return movieLine(moviesCreated, what);
}

// Serials follow creation order, so with moviesCreated at 2 this names movie 1 while currentMovie
// names movie 2.
std::string FakeLog::replacedMovie(const std::string& what) const
{
    return movieLine(moviesCreated - 1, what);
}

// Call it once the new movie exists, because the serials come from the current count. The order
// matters: the old movie is destroyed before its successor is created.
std::vector<std::string> FakeLog::movieReplacedToLoad(const std::string& url) const
{
    return {replacedMovie("destroyed"),     currentMovie("created"),
            "movie parent pnlYouTubeVideo", "movie popup disabled true",
            "movie align client",           "movie volume 100",
            "movie volume control false",   currentMovie("load 0 " + url)};
}

// The count is raised before it is read, so the serial equals moviesCreated until another movie is
// made.
FakeMovie::FakeMovie(FakeLog& log)
    : log_(log), serial_(++log.moviesCreated), widget_(std::make_unique<QWidget>())
{
    ++log_.liveMovieControls;
    log_.add(movieLine(serial_, "created"));
}

FakeMovie::~FakeMovie()
{
    --log_.liveMovieControls;
    log_.add(movieLine(serial_, "destroyed"));
}

void FakeMovie::setParent(QWidget* parent)
{
    // A Qt parent deletes its children, yet widget_ owns this widget too, so the movie must be
    // destroyed before the parent.
    widget_->setParent(parent);
    log_.add("movie parent " + parent->objectName().toStdString());
}

void FakeMovie::setDisableFlashPopup(bool disable)
{
    log_.add(std::string("movie popup disabled ") + (disable ? "true" : "false"));
}

void FakeMovie::setAlign(Align align)
{
    quorlin::setAlign(widget_.get(), align);
    log_.add(std::string("movie align ") + (align == Align::Client ? "client" : "other"));
}

void FakeMovie::setVolume(int volume)
{
    log_.add("movie volume " + std::to_string(volume));
}

void FakeMovie::setVolumeControl(bool on)
{
    log_.add(std::string("movie volume control ") + (on ? "true" : "false"));
}

void FakeMovie::loadMovie(int layer, const QString& url)
{
    log_.add(movieLine(serial_, "load " + std::to_string(layer) + " " + url.toStdString()));
}

bool FakeMovie::isPlaying()
{
    // Queries are counted rather than logged, so polling doesn't disturb the sequence of events.
    ++log_.isPlayingQueries;
    return log_.moviePlaying;
}

void FakeMovie::showMessage(const QString& text)
{
    log_.add(movieLine(serial_, "message " + text.toStdString()));
}

void FakeMovie::drop(const MovieDrop& drop)
{
    // Without a handler the drop is ignored.
    if (onDrop_)
        onDrop_(this, drop);
}

int FakeDiscPlayer::playState()
{
    return log_.discState;
}

void FakeDiscPlayer::setURL(const QString& url)
{
    log_.add("disc URL " + url.toStdString());
}

void FakeDiscPlayer::play()
{
    // A refusal throws before logging, so the log holds only accepted calls.
    if (log_.refuseDiscCalls)
        throw MediaPlayerError("The media player refused to play");
    log_.add("disc play");
}

void FakeDiscPlayer::pause()
{
    if (log_.refuseDiscCalls)
        throw MediaPlayerError("The media player refused to pause");
    log_.add("disc pause");
}

bool FakeDrives::OpenDriveAccess(bool preferBuiltIn, const std::string& libraryPath)
{
    // The quotes keep an empty path visible, as in "OpenDriveAccess true ''".
    log_.add(std::string("OpenDriveAccess ") + (preferBuiltIn ? "true" : "false") + " '" +
             libraryPath + "'");
    return true;
}

void FakeWebPage::navigate(const QString& address)
{
    log_.add("navigate '" + address.toStdString() + "'");
}

void FakeAppBar::setPlacement(TacAppBarPlacement placement)
{
    placement_ = placement;
    log_.add(placement == TacAppBarPlacement::bpLeft    ? "dock left"
             : placement == TacAppBarPlacement::bpRight ? "dock right"
                                                        : "dock other");
}

void FakeAppBar::setTaskIcon(TacAppBarShowBehavior behavior)
{
    taskIcon_ = behavior;
    log_.add(behavior == TacAppBarShowBehavior::sbShowAlways ? "task icon shown"
                                                             : "task icon other");
}

// The factories capture the log by reference, so it must outlive the services and the doubles they
// create.
MainFormServices fakeServices(FakeLog& log)
{
    MainFormServices services;
    services.codePage = CodePage("UTF-8");
    services.createFlashPlayer = [&log] { return std::make_unique<FakeMovie>(log); };
    services.createMediaPlayer = [&log](const DriveLetters&) {
        return std::make_unique<FakeDiscPlayer>(log);
    };
    services.createOpticalDrives = [&log](DriveLetters&) {
        return std::make_unique<FakeDrives>(log);
    };
    services.createWebPage = [&log] { return std::make_unique<FakeWebPage>(log); };
    services.createAppBar = [&log](QWidget*) { return std::make_unique<FakeAppBar>(log); };
    // Reports success without opening or logging anything.
    services.openInBrowser = [](const QString&) { return true; };
    return services;
}

} // namespace quorlin
