#pragma once

#include "DiscTracks.h"

#include <QWidget>
#include <vector>

class QLabel;
class QMenu;
class QToolButton;

namespace quorlin {

// The disc's own row under the transport: previous and next chapter with the chapter number
// and count, the title (shown where the disc has more than one), the audio track and the
// subtitles. Each choice is a small popup; the view's keys do the same.
class DiscNavigationBar : public QWidget
{
    Q_OBJECT

  public:
    explicit DiscNavigationBar(QWidget* parent = nullptr);

    // current is zero-based, -1 while unknown; a count of 0 clears the chapters.
    void setChapters(int current, int count);
    // Each title's length in seconds; the choice shows with two titles or more.
    void setTitles(const std::vector<double>& seconds, int current);
    void setAudioTracks(const QList<DiscTrack>& tracks);
    // "None" comes first and is chosen when no track is.
    void setSubtitleTracks(const QList<DiscTrack>& tracks);

  signals:
    void previousChapterClicked();
    void nextChapterClicked();
    void titleChosen(int title);
    void audioChosen(int id);
    void subtitleChosen(int id); // 0: none

  private:
    QToolButton* previousChapter_;
    QLabel* chapter_;
    QToolButton* nextChapter_;
    QToolButton* title_;
    QToolButton* audio_;
    QToolButton* subtitles_;
};

} // namespace quorlin
