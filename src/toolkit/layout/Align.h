#pragma once

class QWidget;

namespace quorlin {

// Docking of a child inside its parent, as the form designer knows it: top and bottom children
// take their height from the parent's edges in creation order, the client child fills the rest.
enum class Align { None, Top, Bottom, Left, Right, Client };

// Docks widget in its parent. The parent gets a DockLayout if it has no layout yet.
void setAlign(QWidget* widget, Align align);

} // namespace quorlin
