#pragma once

#include "layout/Align.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QWidget;

namespace quorlin {

class PlaybackControls;

// What a drag let fall on the pane carried: its addresses (a file manager's files, a browser's
// link), or its text when it carried none.
struct MovieDrop
{
    QList<QUrl> urls;
    QString text;
};

// The video pane's movie control. Only the operations the result actions and page switching
// use. Destroying it stops the movie and releases the player: no picture or sound outlives it.
//
// Threads: every call on the GUI thread. Errors: no call raises; a control without a player
// object (mpv could not be created) takes every call and does nothing. Lifetime: the control
// belongs to its creator; its widget belongs to the widget given to setParent and may be
// destroyed with it first, after which every call does nothing. Its name and its calls
// (loadMovie, setDisableFlashPopup, the tag) come from the Windows design: see docs/glossary.md.
class FlashPlayer
{
  public:
    virtual ~FlashPlayer() = default;

    // The picture's widget, or null once the parent has destroyed it. Not shown until
    // setParent has placed it.
    virtual QWidget* widget() = 0;
    // Moves the widget under parent (which then owns it) and shows it.
    virtual void setParent(QWidget* parent) = 0;
    // True: a right click opens no menu (Flash's own popup, hence the name).
    virtual void setDisableFlashPopup(bool disable) = 0;
    virtual void setAlign(Align align) = 0;
    virtual void setVolume(int volume) = 0; // 0..100; a new control holds 100
    virtual void setVolumeControl(bool on) = 0;
    // The movie at the address replaces the movie of the layer and plays; returns at once, the
    // movie loads meanwhile. Only layer 0 shows; other layers do nothing (Flash's layers).
    virtual void loadMovie(int layer, const QString& url) = 0;
    // A movie is loaded, not paused and not at its end. False without a player object.
    virtual bool isPlaying() = 0;

    // The pane's playback (the user's controls, keys and the desktop's media controls): one
    // object for all controls from the same factory, living as long as that factory, whichever
    // control is current. It speaks for the video the current control shows after
    // enableUserControls; the placeholder movie, or a control without a player, reads as
    // Stopped. Null for a control that offers none.
    virtual PlaybackControls* playback() { return nullptr; }
    // The movie just loaded is the user's chosen video: it gets the pane's controls (click,
    // control strip, keys, full screen) until the next loadMovie, which takes them away again.
    virtual void enableUserControls() {}

    // Called with what is dropped on the picture; the control itself opens nothing of it. While
    // a drag hovers, the control takes only one address of a file or of an http(s) page (as
    // an address or as text), so that anything else shows the "no" cursor; the callback still
    // gets whatever is dropped by other ways. Without a callback the control takes no drops.
    using DropHandler = std::function<void(FlashPlayer* sender, const MovieDrop& drop)>;
    virtual void setOnDrop(DropHandler /*onDrop*/) {}
    // A short text over the picture, where a video that cannot be played says why, for a few
    // seconds or until the next loadMovie; the movie goes on meanwhile.
    virtual void showMessage(const QString& /*text*/) {}
    // Tab and Shift+Tab in the pane give the keys to this widget (the result list, which keeps
    // its own place in it); the pane is not in the window's chain, where it would come last.
    virtual void setKeysLeadTo(QWidget* /*neighbour*/) {}

    // The pane's park state; the control gives it no meaning.
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  private:
    int tag_ = 0;
};

// Makes a new control owned by the caller (the main window). The real one plays through
// libmpv; when mpv cannot be created the control has no player object.
using FlashPlayerFactory = std::function<std::unique_ptr<FlashPlayer>()>;
// The real controls of one pane: they share its playback object and the user's volume and
// mute, so a new video keeps what the user set for the one before.
FlashPlayerFactory makeFlashPlayerFactory();
// A control with a pane of its own.
std::unique_ptr<FlashPlayer> createFlashPlayer();

} // namespace quorlin
