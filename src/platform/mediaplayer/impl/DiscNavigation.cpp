#include "DiscNavigation.h"

#include "DiscNavigationBar.h"
#include "DiscTracks.h"
#include "mpv/MpvNames.h"
#include "mpv/MpvPlayer.h"

#include <cmath>

namespace quorlin {

namespace {

// While a disc plays, its place is written this often (in seconds of playing), so that a
// program that is killed loses little.
constexpr double RememberEverySeconds = 5;
// A place this close to the start is the start: the disc opens without a seek.
constexpr double StartSeconds = 1;

// The track after the current one (its id; nothing known: the one the track list marks).
int nextId(const QList<DiscTrack>& tracks, std::optional<int> current, bool noneAllowed)
{
    int at = -1;
    for (int i = 0; i < tracks.size(); ++i)
        if (current ? tracks[i].id == *current : tracks[i].selected)
            at = i;
    if (at + 1 < tracks.size())
        return tracks[at + 1].id;
    return noneAllowed || tracks.isEmpty() ? 0 : tracks.front().id;
}

} // namespace

DiscNavigation::DiscNavigation(DiscNavigationBar& bar, QString resumeFile, QObject* parent)
    : QObject(parent), bar_(bar), resume_(std::move(resumeFile))
{
    connect(&bar_, &DiscNavigationBar::previousChapterClicked, this,
            &DiscNavigation::previousChapter);
    connect(&bar_, &DiscNavigationBar::nextChapterClicked, this, &DiscNavigation::nextChapter);
    connect(&bar_, &DiscNavigationBar::titleChosen, this, &DiscNavigation::chooseTitle);
    connect(&bar_, &DiscNavigationBar::audioChosen, this, &DiscNavigation::chooseAudio);
    connect(&bar_, &DiscNavigationBar::subtitleChosen, this, &DiscNavigation::chooseSubtitle);
}

void DiscNavigation::setPlayer(MpvPlayer* player)
{
    player_ = player;
    if (!player_)
        return;
    // Observed, never asked for: a question to mpv waits for its core, which may be waiting for
    // this thread to draw the picture (the OpenGL render).
    player_->observe(mpvname::Chapter, MpvPlayer::Format::Number);
    player_->observe(mpvname::ChapterCount, MpvPlayer::Format::Number);
    player_->observe(mpvname::TrackList, MpvPlayer::Format::Text);
    player_->observe(mpvname::Aid, MpvPlayer::Format::Text);
    player_->observe(mpvname::Sid, MpvPlayer::Format::Text);
}

const std::optional<DiscStructure>& DiscNavigation::opening(const std::string& device)
{
    if (loaded_ && device == device_)
        remember();
    loaded_ = false;
    device_ = device;
    disc_ = readDiscStructure(device);
    place_ = {};
    if (disc_) {
        place_.title = disc_->longestTitle();
        if (auto kept = resume_.find(disc_->id);
            kept && kept->title < int(disc_->titleSeconds.size()))
            place_ = *kept;
    }
    rememberedSeconds_ = place_.seconds;
    chapter_ = -1;
    chapterCount_ = 0;
    bar_.setTitles(disc_ ? disc_->titleSeconds : std::vector<double>{}, place_.title);
    showChapters();
    return disc_;
}

void DiscNavigation::closed()
{
    if (loaded_)
        remember();
    loaded_ = false;
    disc_.reset();
    device_.clear();
    chapter_ = -1;
    chapterCount_ = 0;
    bar_.setTitles({}, 0);
    bar_.setAudioTracks({});
    bar_.setSubtitleTracks({});
    showChapters();
}

QList<QByteArray> DiscNavigation::loadCommand() const
{
    if (!disc_)
        return {mpvname::LoadFile, "dvd://", "replace"};
    QByteArrayList options;
    if (place_.audio > 0)
        options << "aid=" + QByteArray::number(place_.audio);
    if (place_.subtitle >= 0)
        options << "sid=" + (place_.subtitle > 0 ? QByteArray::number(place_.subtitle) : "no");
    QList<QByteArray> command{mpvname::LoadFile, "dvd://" + QByteArray::number(place_.title),
                              "replace"};
    if (!options.isEmpty())
        command << options.join(',');
    return command;
}

void DiscNavigation::loaded()
{
    if (!disc_ || !player_)
        return;
    loaded_ = true;
    chosenAudio_.reset();
    chosenSubtitle_.reset();
    // mpv's start option is lost on a disc (the DVD stream starts its title afresh): the place
    // is sought once the title is open.
    if (place_.seconds >= StartSeconds)
        player_->command(
            {mpvname::Seek, QByteArray::number(place_.seconds, 'f', 3), "absolute", "exact"});
    chapterCount_ = int(player_->number(mpvname::ChapterCount));
    chapter_ = int(player_->number(mpvname::Chapter, -1));
    showChapters();
    showTracks();
}

void DiscNavigation::propertyChanged(const QByteArray& name, const QVariant& value)
{
    if (!disc_ || !loaded_)
        return;
    if (name == mpvname::Chapter) {
        chapter_ = value.isValid() ? int(value.toDouble()) : -1;
        showChapters();
    } else if (name == mpvname::ChapterCount) {
        chapterCount_ = int(value.toDouble());
        showChapters();
    } else if (name == mpvname::Aid || name == mpvname::Sid || name == mpvname::TrackList) {
        showTracks();
    } else if (name == mpvname::TimePos && value.isValid() &&
               std::abs(value.toDouble() - rememberedSeconds_) >= RememberEverySeconds) {
        remember();
    }
}

void DiscNavigation::ended()
{
    if (!disc_ || !loaded_)
        return;
    remember();
    place_.seconds = 0;
    rememberedSeconds_ = 0;
    resume_.remember(disc_->id, place_);
    loaded_ = false;
}

void DiscNavigation::unloaded()
{
    loaded_ = false;
    showChapters();
}

void DiscNavigation::remember()
{
    if (!disc_ || !loaded_ || !player_)
        return;
    place_.seconds = std::max(0.0, player_->number(mpvname::TimePos));
    place_.audio = chosenAudio_.value_or(trackId(mpvname::Aid));
    place_.subtitle = chosenSubtitle_.value_or(trackId(mpvname::Sid));
    rememberedSeconds_ = place_.seconds;
    resume_.remember(disc_->id, place_);
}

// mpv names the track by its id, or "no".
int DiscNavigation::trackId(const char* property) const
{
    return player_->text(property).toInt();
}

bool DiscNavigation::canGoNextChapter() const
{
    return loaded_ && chapter_ >= 0 && chapter_ + 1 < chapterCount_;
}

bool DiscNavigation::canGoPreviousChapter() const
{
    return loaded_ && chapter_ > 0 && chapterCount_ > 0;
}

bool DiscNavigation::nextChapter()
{
    return canGoNextChapter() && stepChapter(1);
}

bool DiscNavigation::previousChapter()
{
    return canGoPreviousChapter() && stepChapter(-1);
}

// A step from the chapter mpv is in when it takes the command, in the order the steps were
// asked for: its report of the step before may still be on its way when the next key comes.
bool DiscNavigation::stepChapter(int step)
{
    return player_->command({mpvname::Add, mpvname::Chapter, QByteArray::number(step)}) >= 0;
}

void DiscNavigation::chooseTitle(int title)
{
    if (!disc_ || title < 0 || title >= int(disc_->titleSeconds.size()))
        return;
    remember();
    place_.title = title;
    place_.seconds = 0;
    rememberedSeconds_ = 0;
    loaded_ = false;
    bar_.setTitles(disc_->titleSeconds, title);
    emit titleChosen();
}

void DiscNavigation::cycleTitle()
{
    if (disc_ && disc_->titleSeconds.size() > 1)
        chooseTitle((place_.title + 1) % int(disc_->titleSeconds.size()));
}

void DiscNavigation::chooseAudio(int id)
{
    if (loaded_ && player_->setProperty(mpvname::Aid, QByteArray::number(id)) >= 0)
        place_.audio = *(chosenAudio_ = id);
}

void DiscNavigation::chooseSubtitle(int id)
{
    if (loaded_ && player_->setProperty(mpvname::Sid, id > 0 ? QByteArray::number(id) : "no") >= 0)
        place_.subtitle = *(chosenSubtitle_ = id);
}

void DiscNavigation::cycleAudio()
{
    if (loaded_)
        chooseAudio(nextId(discTracks(*player_, DiscTrackKind::Audio), chosenAudio_, false));
}

void DiscNavigation::cycleSubtitle()
{
    if (loaded_)
        chooseSubtitle(
            nextId(discTracks(*player_, DiscTrackKind::Subtitle), chosenSubtitle_, true));
}

void DiscNavigation::showChapters()
{
    bar_.setChapters(loaded_ ? chapter_ : -1, loaded_ ? chapterCount_ : 0);
    emit navigationChanged();
}

void DiscNavigation::showTracks()
{
    if (!player_)
        return;
    bar_.setAudioTracks(discTracks(*player_, DiscTrackKind::Audio));
    bar_.setSubtitleTracks(discTracks(*player_, DiscTrackKind::Subtitle));
}

} // namespace quorlin
