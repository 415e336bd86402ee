#pragma once

#include "DiscResume.h"
#include "DiscStructure.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QVariant>
#include <optional>
#include <string>

namespace quorlin {

class DiscNavigationBar;
class MpvPlayer;

// What the disc player does with a DVD beyond playing it: its chapters, titles, audio and
// subtitle tracks on the navigation bar and the keys, and where each disc was left, so that it
// starts again there (in this run or a later one). Threads: the GUI thread.
class DiscNavigation : public QObject
{
    Q_OBJECT

  public:
    DiscNavigation(DiscNavigationBar& bar, QString resumeFile, QObject* parent = nullptr);

    void setPlayer(MpvPlayer* player);

    // A disc is about to be opened from device (a drive's node or a folder): it is read, and
    // the place it was left is looked up. Returns what was read (nothing: not readable).
    const std::optional<DiscStructure>& opening(const std::string& device);
    // Something other than a disc is opened, or the disc is gone.
    void closed();
    bool hasDisc() const { return disc_.has_value(); }
    const std::optional<DiscStructure>& structure() const { return disc_; }
    // mpv's loadfile for the disc at its place: the title, the time and the tracks.
    QList<QByteArray> loadCommand() const;

    void loaded();
    void propertyChanged(const QByteArray& name, const QVariant& value);
    // The title played to its end: the disc starts from the beginning the next time.
    void ended();
    // The disc was stopped or failed: its place stays as last kept.
    void unloaded();
    // Keeps where the disc is now (the player is pausing, stopping or going away).
    void remember();

    bool canGoNextChapter() const;
    bool canGoPreviousChapter() const;
    // False when there is no such chapter or mpv refused.
    bool nextChapter();
    bool previousChapter();
    // The next title, audio track, subtitle (after the last: none).
    void cycleTitle();
    void cycleAudio();
    void cycleSubtitle();

  signals:
    // The user chose another title: the player opens the disc again (loadCommand has it).
    void titleChosen();
    // The chapter, or what can be chosen, changed.
    void navigationChanged();

  private:
    bool stepChapter(int step);
    void chooseTitle(int title);
    void chooseAudio(int id);
    void chooseSubtitle(int id);
    void showChapters();
    void showTracks();
    int trackId(const char* property) const;

    DiscNavigationBar& bar_;
    DiscResume resume_;
    MpvPlayer* player_ = nullptr;
    std::optional<DiscStructure> disc_;
    std::string device_;
    DiscPlace place_;
    bool loaded_ = false;
    int chapter_ = -1;
    int chapterCount_ = 0;
    double rememberedSeconds_ = 0;
    // What was chosen since the disc opened: mpv's report of it may still be on its way.
    std::optional<int> chosenAudio_;
    std::optional<int> chosenSubtitle_;
};

} // namespace quorlin
