#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>
#include <memory>

struct mpv_handle;
struct mpv_event;

namespace quorlin {

struct MpvLibrary;

// One libmpv player core, driven from the GUI thread. mpv's events are drained on the GUI
// thread: the wakeup callback only queues a call back into this object.
//
// libmpv is loaded by the first create() (see MpvLibrary), not when the program starts.
//
// Environment (test hooks):
//   QUORLIN_NO_MPV=1      create() answers null, as when libmpv cannot be started
//   QUORLIN_LIBMPV=file   the libmpv to load instead of libmpv.so.2; create() answers null,
//                         with why on stderr, when it cannot be loaded
//   QUORLIN_MPV_VO=null   no picture at all (headless); otherwise vo=libmpv for MpvVideoWidget
//   QUORLIN_MPV_AO=name   audio output (e.g. "null"); mpv's default otherwise
//   QUORLIN_MPV_RENDER    sw or gl: the render API MpvVideoWidget draws with (see videoRender)
class MpvPlayer : public QObject
{
    Q_OBJECT

  public:
    enum class EndReason { Eof, Stop, Error, Other };

    // Null when mpv cannot be created or initialised.
    static std::unique_ptr<MpvPlayer> create();
    // Both known without making a player (so without loading libmpv): whether players are
    // switched off (create() answers null), and whether the players made draw a picture.
    static bool switchedOff();
    static bool drawsPictures();
    // Whether libmpv can be opened (this opens it): without it create() answers null.
    static bool libraryLoads();
    ~MpvPlayer() override;

    MpvPlayer(const MpvPlayer&) = delete;
    MpvPlayer& operator=(const MpvPlayer&) = delete;

    // True when the picture goes through the render API (an MpvVideoWidget must draw it).
    bool rendersVideo() const { return rendersVideo_; }
    mpv_handle* handle() const { return mpv_; }

    // Sent without waiting for mpv (see flag()); mpv's error code: negative when mpv refuses
    // the request outright (see errorText).
    int command(const QList<QByteArray>& args);
    int setProperty(const char* name, const QByteArray& value);
    int setFlag(const char* name, bool value);
    int setNumber(const char* name, double value);
    bool flag(const char* name) const; // false when the property is unavailable
    double number(const char* name, double fallback = 0) const;
    QString text(const char* name) const;
    bool available(const char* name)
        const; // the property can be read now // empty when the property is unavailable
    static QString errorText(int error);
    // Asked of mpv now, waiting for its answer, for what is not worth observing (a track's
    // title); empty when the property is unavailable.
    QString currentText(const char* name) const;

    // Reports changes of the property through propertyChanged (flag or double formats).
    enum class Format { Flag, Number, Text };
    void observe(const char* name, Format format);
    // Reports mpv's log messages of this level and worse ("error", "warn", ...) through
    // logMessage; "no" stops them.
    void requestLogMessages(const char* level);

  signals:
    void fileStarted();
    void fileLoaded();
    // With EndReason::Error, error is mpv's text for the failure ("loading failed").
    void fileEnded(MpvPlayer::EndReason reason, const QString& error);
    // Playback goes on after a seek (or the start of a file) landed.
    void playbackRestarted();
    void propertyChanged(const QByteArray& name, const QVariant& value);
    // One line of mpv's log, without its line break; prefix names the part of mpv (or
    // "ffmpeg") that wrote it.
    void logMessage(const QByteArray& prefix, const QByteArray& level, const QString& text);

  private:
    MpvPlayer(const MpvLibrary& api, mpv_handle* mpv, bool rendersVideo);
    void drainEvents();
    void dispatch(const mpv_event& event);

    const MpvLibrary& api_;
    mpv_handle* mpv_;
    bool rendersVideo_;
    QHash<QByteArray, QVariant> properties_;
};

} // namespace quorlin
