#pragma once

#include <QImage>
#include <functional>

namespace quorlin {

// What MpvVideoWidget asks of the surface that draws through one of mpv's render APIs.
class MpvSurface
{
  public:
    virtual ~MpvSurface() = default;
    // Whether a file opened now is shown (see MpvVideoWidget::isRendering).
    virtual bool isRendering() const = 0;
    // The picture as last drawn.
    virtual QImage picture() = 0;

    // Told by the surface, for MpvVideoWidget's signals of the same names.
    std::function<void()> renderingStarted = [] {};
    std::function<void()> frameDrawn = [] {};
};

} // namespace quorlin
