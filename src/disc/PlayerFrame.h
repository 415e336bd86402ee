#pragma once

#include "mediaplayer/MediaPlayerControl.h"

#include <QFrame>
#include <memory>

namespace quorlin {

// The frame that holds the disc player; the player fills it.
// Its name comes from the Windows design: see docs/glossary.md.
class TPlayerFrame : public QFrame
{
    Q_OBJECT
  public:
    TPlayerFrame(std::unique_ptr<MediaPlayerControl> player, QWidget* parent = nullptr);
    ~TPlayerFrame() override;

    MediaPlayerControl& Player() { return *player_; }

  private:
    std::unique_ptr<MediaPlayerControl> player_;
};

} // namespace quorlin
