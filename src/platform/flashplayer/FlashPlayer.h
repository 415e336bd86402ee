#pragma once

#include "layout/Align.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

// The video pane's movie control. Only the operations the result actions and page switching
// use. Destroying it stops the movie and releases the player: no picture or sound outlives it.
class FlashPlayer
{
public:
    virtual ~FlashPlayer() = default;

    virtual QWidget* widget() = 0;
    virtual void setParent(QWidget* parent) = 0;
    virtual void setDisableFlashPopup(bool disable) = 0;
    virtual void setAlign(Align align) = 0;
    virtual void setVolume(int volume) = 0; // 0..100; a new control holds 100
    virtual void setVolumeControl(bool on) = 0;
    // The movie at the address replaces the movie of the layer and plays; does nothing when
    // the control has no player object.
    virtual void loadMovie(int layer, const QString& url) = 0;
    virtual bool isPlaying() = 0;

    // The pane's park state; the control gives it no meaning.
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

private:
    int tag_ = 0;
};

// Makes a new control owned by the caller (the main window). The real one plays through
// libmpv; when mpv cannot be created the control has no player object.
using FlashPlayerFactory = std::function<std::unique_ptr<FlashPlayer>()>;
std::unique_ptr<FlashPlayer> createFlashPlayer();
