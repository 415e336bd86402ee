#pragma once

#include <QQuickWindow>

namespace quorlin {

// The page's view draws through Qt Quick: in software, as the engine does (--disable-gpu), so one
// small page needs no OpenGL context of its own. Call before the first view is made. The
// memory benchmarks' floor programs draw their page the same way.
inline void drawWebPagesInSoftware()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace quorlin
