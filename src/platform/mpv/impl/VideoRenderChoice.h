#pragma once

#include <QByteArray>

namespace quorlin {

// Windows of X11 and Wayland can be drawn through OpenGL; the offscreen platform's cannot.
bool hasOpenGLWindows();

// Whether OpenGL whose GL_RENDERER reads so runs on the CPU (empty: there is no OpenGL).
bool rendersOnTheCpu(const QByteArray& renderer);

} // namespace quorlin
