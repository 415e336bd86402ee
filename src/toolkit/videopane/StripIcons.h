#pragma once

#include <QIcon>

namespace quorlin {

// The control strip's icons, drawn light so that they show on the dark strip over any picture
// (the style's own media icons are dark grey).
enum class StripIcon { Play, Pause, Volume, Muted, FullScreen, LeaveFullScreen };
QIcon stripIcon(StripIcon which);

} // namespace quorlin
