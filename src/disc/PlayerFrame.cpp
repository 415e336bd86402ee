/*
 * Takes ownership of the disc player and puts its picture inside the frame.
 */
#include "disc/PlayerFrame.h"

#include "layout/Align.h"

namespace quorlin {

TPlayerFrame::TPlayerFrame(std::unique_ptr<MediaPlayerControl> player, QWidget* parent)
    : QFrame(parent), player_(std::move(player))
{
    setObjectName(QStringLiteral("DVDFrame"));
    setFocusPolicy(Qt::TabFocus);
    // The player itself must not be null, but it may have no widget; the frame then stays empty.
    if (QWidget* picture = player_->widget()) {
        picture->setParent(this);
        setAlign(picture, Align::Client);
    }
}

TPlayerFrame::~TPlayerFrame() = default;

} // namespace quorlin
