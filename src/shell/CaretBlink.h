#pragma once

class QApplication;

namespace quorlin {

// The text caret blinks for a while after the user last typed or clicked, then stays on without
// blinking, as GNOME's caret does (gtk-cursor-blink-timeout): a bar left open all day on a page
// with a focused box would otherwise wake up twice a second for good. Its state belongs to the
// application object.
void stopCaretBlinkWhenIdle(QApplication& app);

} // namespace quorlin
