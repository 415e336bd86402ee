#pragma once

// Windows of X11 and Wayland can be drawn through OpenGL; the offscreen platform's cannot.
bool hasOpenGLWindows();
