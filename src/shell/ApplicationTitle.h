#pragma once

namespace quorlin {

// The application's title: the window's, the task-bar button's, and every error box's caption.
inline constexpr char ApplicationTitle[] = "Quorlin Player";

} // namespace quorlin
