#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

namespace quorlin {

class MpvPlayer;
class PanePlayback;

// The captions of the user's video. The movie address stays as the program gives it; beside it
// the pane asks the video source on loopback (the feed bridge or the demo service) for
// "/captions?v=<id>", hands each listed WebVTT file to mpv as a subtitle track named by the
// source's label, and shows one of them, or none, as the user cycles through. The language last
// chosen is kept by the pane's playback, so the next video starts with it when it has it.
class PaneCaptions : public QObject
{
    Q_OBJECT

  public:
    PaneCaptions(MpvPlayer& player, PanePlayback& pane, QObject* parent);

    // A new movie: the last one's captions are gone.
    void clear();
    // The user's video at `movieAddress` has started: asks for its captions.
    void lookUp(const QString& movieAddress);
    // Off, then each caption in the source's order, then off again.
    void cycle();

    bool available() const { return !captions_.isEmpty(); }
    // The shown caption's label; empty while none is shown.
    QString shownLabel() const;
    // mpv's track list changed: a caption added in the background may now be shown.
    void tracksChanged();

  signals:
    void changed();

  private:
    struct Caption
    {
        QString language;
        QString label;
        QString url;
    };

    void read(QNetworkReply& reply);
    void show(int index);
    void apply();

    MpvPlayer& player_;
    PanePlayback& pane_;
    QNetworkAccessManager* network_;
    QPointer<QNetworkReply> reply_;
    QList<Caption> captions_;
    int shown_ = -1;
};

} // namespace quorlin
