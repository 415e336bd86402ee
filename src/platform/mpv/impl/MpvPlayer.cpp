/*
 * Runs one libmpv core and turns its C API into Qt signals and a cache of property values.
 * create() sets options on a fresh handle, initializes it and passes it to the constructor, which
 * registers the wakeup callback and the first observed properties. After that, a wakeup queues
 * drainEvents(), which empties mpv's event queue through dispatch(); that updates properties_ or
 * emits a signal. Commands and property writes are asynchronous, so their results say only whether
 * mpv accepted the request. flag(), number(), text() and available() read the cache, while
 * currentText() asks the core.
 */
#include "mpv/MpvPlayer.h"

#include "MpvLibrary.h"
#include "mpv/MpvNames.h"

#include <QMetaObject>

namespace quorlin {

namespace {

bool envIs(const char* name, const char* value)
{
    // An unset variable reads as empty, so it equals neither "1" nor "null".
    return qgetenv(name) == value;
}

MpvPlayer::EndReason endReason(int reason)
{
    switch (reason) {
    case MPV_END_FILE_REASON_EOF:
        return MpvPlayer::EndReason::Eof;
    case MPV_END_FILE_REASON_STOP:
        return MpvPlayer::EndReason::Stop;
    case MPV_END_FILE_REASON_ERROR:
        return MpvPlayer::EndReason::Error;
    default:
        return MpvPlayer::EndReason::Other;
    }
}

} // namespace

bool MpvPlayer::switchedOff()
{
    return envIs("QUORLIN_NO_MPV", "1");
}

bool MpvPlayer::libraryLoads()
{
    return MpvLibrary::load() != nullptr;
}

bool MpvPlayer::drawsPictures()
{
    return !envIs("QUORLIN_MPV_VO", "null");
}

std::unique_ptr<MpvPlayer> MpvPlayer::create()
{
    // Checked first, so that a switched-off player never opens the library.
    if (switchedOff())
        return nullptr;
    const MpvLibrary* api = MpvLibrary::load();
    if (!api)
        return nullptr;
    mpv_handle* mpv = api->mpv_create();
    if (!mpv)
        return nullptr;
    const auto setOption = [&](const char* name, const char* value) {
        api->mpv_set_option_string(mpv, name, value);
    };

    const bool headless = !drawsPictures();
    // "libmpv" hands pictures to a render context made later on this handle; "null" discards them.
    setOption(mpvname::Vo, headless ? "null" : "libmpv");
    const QByteArray ao = qgetenv("QUORLIN_MPV_AO");
    if (!ao.isEmpty())
        setOption(mpvname::Ao, ao.constData());
    // The yt-dlp hook would otherwise run on every address mpv cannot open by itself.
    setOption(mpvname::Ytdl, "no");
    // The user's mpv configuration and scripts have no say in an embedded player.
    setOption("config", "no");
    setOption("load-scripts", "no");
    setOption("load-stats-overlay", "no");
    setOption("load-osd-console", "no");
    setOption("load-auto-profiles", "no");
    setOption("input-default-bindings", "no");
    setOption("input-vo-keyboard", "no");
    setOption("osc", "no");
    setOption("terminal", "no");
    // Idle keeps the core running with no file open, so one core can play several files in turn.
    setOption("idle", "yes");
    setOption(mpvname::KeepOpen, "no");
    // A picture that cannot be shown must not stop the sound or the clock.
    setOption("audio-fallback-to-null", "yes");

    // Options such as config and load-scripts take effect during initialization, so they are set
    // before it. A handle that fails here still has to be destroyed.
    if (api->mpv_initialize(mpv) < 0) {
        api->mpv_terminate_destroy(mpv);
        return nullptr;
    }
    return std::unique_ptr<MpvPlayer>(new MpvPlayer(*api, mpv, !headless));
}

MpvPlayer::MpvPlayer(const MpvLibrary& api, mpv_handle* mpv, bool rendersVideo)
    : api_(api), mpv_(mpv), rendersVideo_(rendersVideo)
{
    // mpv forbids calls to its API inside this callback, so it only queues the drain.
    api_.mpv_set_wakeup_callback(
        mpv_,
        [](void* self) {
            // Called on one of mpv's threads: hop to the GUI thread.
            QMetaObject::invokeMethod(static_cast<MpvPlayer*>(self), &MpvPlayer::drainEvents,
                                      Qt::QueuedConnection);
        },
        this);
    for (const char* name :
         {mpvname::IdleActive, mpvname::Pause, mpvname::EofReached, mpvname::CoreIdle})
        observe(name, Format::Flag);
    observe(mpvname::TimePos, Format::Number);
    observe(mpvname::Duration, Format::Number);
    observe(mpvname::Path, Format::Text);
}

MpvPlayer::~MpvPlayer()
{
    // Cleared first, so that mpv's threads queue no further calls on an object being destroyed.
    api_.mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
    api_.mpv_terminate_destroy(mpv_);
}

int MpvPlayer::command(const QList<QByteArray>& args)
{
    std::vector<const char*> argv;
    for (const QByteArray& arg : args)
        argv.push_back(arg.constData());
    // mpv finds the end of the arguments by this null. The other pointers borrow the bytes of
    // args, which outlives the call.
    argv.push_back(nullptr);
    return api_.mpv_command_async(mpv_, 0, argv.data());
}

int MpvPlayer::setProperty(const char* name, const QByteArray& value)
{
    // For the string format mpv expects the address of a char pointer, not the text itself.
    const char* text = value.constData();
    return api_.mpv_set_property_async(mpv_, 0, name, MPV_FORMAT_STRING, &text);
}

int MpvPlayer::setFlag(const char* name, bool value)
{
    int flag = value ? 1 : 0;
    const int error = api_.mpv_set_property_async(mpv_, 0, name, MPV_FORMAT_FLAG, &flag);
    // The cache takes the accepted value at once: flag() right after setFlag(mpvname::Pause, true)
    // gives true before mpv's change event arrives. Names not observed are left out, since no
    // event would keep them current.
    if (error >= 0 && properties_.contains(name))
        properties_[name] = value;
    return error;
}

int MpvPlayer::setNumber(const char* name, double value)
{
    return api_.mpv_set_property_async(mpv_, 0, name, MPV_FORMAT_DOUBLE, &value);
}

bool MpvPlayer::flag(const char* name) const
{
    return properties_.value(name).toBool();
}

double MpvPlayer::number(const char* name, double fallback) const
{
    // Covers both a name not observed and a property that has no value now, such as a duration
    // with no file open.
    const QVariant value = properties_.value(name);
    return value.isValid() ? value.toDouble() : fallback;
}

QString MpvPlayer::text(const char* name) const
{
    return properties_.value(name).toString();
}

bool MpvPlayer::available(const char* name) const
{
    return properties_.value(name).isValid();
}

QString MpvPlayer::currentText(const char* name) const
{
    char* value = api_.mpv_get_property_string(mpv_, name);
    if (!value)
        return {};
    const QString text = QString::fromUtf8(value);
    // The string is mpv's allocation, so it is copied first and then released with mpv's own
    // function.
    api_.mpv_free(value);
    return text;
}

QString MpvPlayer::errorText(int error)
{
    // An error code comes from a player, so libmpv is loaded by now.
    const MpvLibrary* api = MpvLibrary::load();
    return api ? QString::fromUtf8(api->mpv_error_string(error))
               : QStringLiteral("mpv error %1").arg(error);
}

void MpvPlayer::observe(const char* name, Format format)
{
    // Indexed by Format, so the order here must follow that enum.
    const mpv_format formats[] = {MPV_FORMAT_FLAG, MPV_FORMAT_DOUBLE, MPV_FORMAT_STRING};
    // A second registration would make mpv report each change twice, and the insert below would
    // wipe the cached value.
    if (properties_.contains(name))
        return;
    properties_.insert(name, QVariant());
    api_.mpv_observe_property(mpv_, 0, name, formats[int(format)]);
}

void MpvPlayer::requestLogMessages(const char* level)
{
    api_.mpv_request_log_messages(mpv_, level);
}

void MpvPlayer::drainEvents()
{
    // One wakeup may stand for several events, so the queue is read until it is empty. The zero
    // time-out keeps this from blocking. An event's data lasts only until the next mpv_wait_event,
    // so dispatch() copies what it emits.
    for (;;) {
        const mpv_event* event = api_.mpv_wait_event(mpv_, 0);
        if (event->event_id == MPV_EVENT_NONE)
            return;
        dispatch(*event);
    }
}

void MpvPlayer::dispatch(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_START_FILE:
        emit fileStarted();
        break;
    case MPV_EVENT_FILE_LOADED:
        emit fileLoaded();
        break;
    case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<mpv_event_end_file*>(event.data);
        const EndReason reason = endReason(end->reason);
        emit fileEnded(reason, reason == EndReason::Error
                                   ? QString::fromUtf8(api_.mpv_error_string(end->error))
                                   : QString());
        break;
    }
    case MPV_EVENT_PLAYBACK_RESTART:
        emit playbackRestarted();
        break;
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto* property = static_cast<mpv_event_property*>(event.data);
        // Stays invalid when mpv sends no data because the property is unavailable; available()
        // then gives false.
        QVariant value;
        if (property->format == MPV_FORMAT_FLAG)
            value = *static_cast<int*>(property->data) != 0;
        else if (property->format == MPV_FORMAT_DOUBLE)
            value = *static_cast<double*>(property->data);
        else if (property->format == MPV_FORMAT_STRING)
            value = QString::fromUtf8(*static_cast<char**>(property->data));
        // Stored before the signal, so a slot that calls flag() or number() sees the new value.
        properties_[property->name] = value;
        emit propertyChanged(QByteArray(property->name), value);
        break;
    }
    case MPV_EVENT_LOG_MESSAGE: {
        const auto* message = static_cast<mpv_event_log_message*>(event.data);
        emit logMessage(QByteArray(message->prefix), QByteArray(message->level),
                        QString::fromUtf8(message->text).trimmed());
        break;
    }
    default:
        break;
    }
}

} // namespace quorlin
