/*
 * Decides once per process whether video is drawn through OpenGL or by mpv's software renderer.
 * The environment variable wins; without a valid one, the window platform is checked and then the
 * name of OpenGL's renderer. The application object must exist before the first call to
 * videoRender(), because the choice asks it for the platform and the shared context.
 */
#include "VideoRenderChoice.h"

#include "identity/ProgramIdentity.h"
#include "mpv/MpvVideoWidget.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <cstdio>

namespace quorlin {

namespace {

constexpr char RenderVariable[] = "QUORLIN_MPV_RENDER";
constexpr char SoftwareChoice[] = "sw";
constexpr char OpenGLChoice[] = "gl";

// Mesa's renderers on the CPU, as GL_RENDERER names them ("llvmpipe (LLVM 15.0.6, 256 bits)",
// "softpipe", "Software Rasterizer" of the old swrast).
constexpr const char* SoftwareRenderers[] = {"llvmpipe", "softpipe", "software rasterizer",
                                             "swrast"};

// GL_RENDERER of the shared context the toolkit made with the application object (the one the
// windows' contexts share), or of a context made just to ask; empty without OpenGL.
QByteArray openGLRenderer()
{
    QOpenGLContext* context = QOpenGLContext::globalShareContext();
    QOpenGLContext own;
    if (!context) {
        if (!own.create())
            return {};
        context = &own;
    }
    // A context needs a surface to become current, and no window may exist yet; the surface takes
    // the context's format to be compatible with it.
    QOffscreenSurface surface;
    surface.setFormat(context->format());
    surface.create();
    // Remembered so that a caller in the middle of its own OpenGL work gets its context back
    // below.
    QOpenGLContext* before = QOpenGLContext::currentContext();
    QSurface* beforeSurface = before ? before->surface() : nullptr;
    if (!surface.isValid() || !context->makeCurrent(&surface))
        return {};
    const auto* name =
        reinterpret_cast<const char*>(context->functions()->glGetString(GL_RENDERER));
    // Copied while the context is still current, since the string belongs to OpenGL.
    const QByteArray renderer = name ? QByteArray(name) : QByteArray();
    context->doneCurrent();
    if (before && beforeSurface)
        before->makeCurrent(beforeSurface);
    return renderer;
}

VideoRender chooseRender()
{
    const QByteArray forced = qgetenv(RenderVariable);
    if (forced == SoftwareChoice)
        return VideoRender::Software;
    if (forced == OpenGLChoice)
        return VideoRender::OpenGL;
    if (!forced.isEmpty())
        std::fprintf(stderr, "%s: %s=%s is neither %s nor %s; choosing from OpenGL's renderer\n",
                     ProgramName, RenderVariable, forced.constData(), SoftwareChoice, OpenGLChoice);
    if (!hasOpenGLWindows())
        return VideoRender::Software;
    // An empty name, from a failed query, also counts as the CPU and so chooses software.
    return rendersOnTheCpu(openGLRenderer()) ? VideoRender::Software : VideoRender::OpenGL;
}

} // namespace

bool hasOpenGLWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

bool rendersOnTheCpu(const QByteArray& renderer)
{
    if (renderer.isEmpty())
        return true;
    // Lowered to match the table: "Software Rasterizer" is found as "software rasterizer".
    const QByteArray lower = renderer.toLower();
    for (const char* software : SoftwareRenderers)
        if (lower.contains(software))
            return true;
    return false;
}

VideoRender videoRender()
{
    // Later changes to the environment have no effect.
    static const VideoRender chosen = chooseRender();
    return chosen;
}

} // namespace quorlin
