#pragma once

#include <memory>

class QWidget;

namespace quorlin {

enum class TacAppBarPlacement { bpLeft, bpTop, bpRight, bpBottom, bpFloat };
enum class TacAppBarShowBehavior { sbOnFloat, sbShowAlways, sbHideAlways };

// Docks its window as a side bar on a screen edge, reserving the strip so that other windows
// keep out of it, frameless and above other windows; below another program's full-screen window
// while that one is active.
// Its name comes from the Windows design: see docs/glossary.md.
class AppBar
{
  public:
    static constexpr int DockedWidth = 270;

    virtual ~AppBar() = default;
    // Setting a side edge re-docks the window at once.
    virtual void setPlacement(TacAppBarPlacement placement) = 0;
    virtual TacAppBarPlacement placement() const = 0;
    // The application's task-bar button; a new value applies the placement again.
    virtual void setTaskIcon(TacAppBarShowBehavior behavior) = 0;
    virtual TacAppBarShowBehavior taskIcon() const = 0;
    // Moves the bar with the pointer, as the window menu's Move does, until the left button is
    // released (or Return is pressed; Escape cancels, the arrow keys move the pointer). The bar
    // then docks on the side sideAfterMove picks for the pointer. Does nothing while hidden.
    virtual void beginMove() = 0;
};

// Registers window as a bar docked on the left. On X11 it reserves the strip through EWMH; on
// Wayland, where a client can neither place itself nor reserve a strip, the window stays an
// ordinary one with its frame; on other platforms (offscreen tests) it only places the window.
std::unique_ptr<AppBar> createAppBar(QWidget* window);

} // namespace quorlin
