#include "appbar/AppBar.h"

#include "DockGeometry.h"
#include "FullScreenWatch.h"
#include "ManagedWatch.h"
#include "PointerMove.h"
#include "WorkAreaWatch.h"
#include "X11Dock.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstdio>

namespace quorlin {

namespace {

constexpr char NoStripText[] =
    "this desktop cannot keep a strip of the screen free for the side bar (its window manager "
    "reserves no room for X11 windows); running as an ordinary window.";

class DockedAppBar final : public QObject, public AppBar
{
  public:
    explicit DockedAppBar(QWidget* window)
        : window_(window), x11_(X11Dock::forApplication()),
          move_(window, [this](std::optional<QPoint> pointer) { moveEnded(pointer); })
    {
        Qt::WindowFlags flags = window_->windowFlags() | Qt::WindowStaysOnTopHint;
        if (x11_ && !x11_->reservesStrips())
            becomeOrdinary();
        // A Wayland client can neither place itself nor reserve a strip: there the bar stays an
        // ordinary window, with a frame to move it by; so where nothing keeps its strip free.
        if (!ordinary_ && !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            flags |= Qt::FramelessWindowHint;
        window_->setWindowFlags(flags);
        window_->setFixedWidth(DockedWidth);
        workAreaWatch_ = WorkAreaWatch::create([this] { followWorkArea(); });
        // The native window must exist before it is shown so that its state is set before the
        // window manager first sees it.
        window_->winId();
        dockNativeWindow();
        qApp->installEventFilter(this);
    }

    ~DockedAppBar() override
    {
        if (window_ && x11_)
            x11_->setStrut(window_->winId(), StrutValues{});
    }

    void setPlacement(TacAppBarPlacement placement) override
    {
        if (!isSideEdge(placement))
            return;
        placement_ = placement;
        applyPlacement();
    }
    TacAppBarPlacement placement() const override { return placement_; }

    void setTaskIcon(TacAppBarShowBehavior behavior) override
    {
        taskIcon_ = behavior;
        applyPlacement();
    }
    TacAppBarShowBehavior taskIcon() const override { return taskIcon_; }

    void beginMove() override { move_.begin(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!window_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            if (watched == window_)
                applyPlacement(true);
            break;
        case QEvent::Hide:
            if (watched == window_)
                reserve(false);
            break;
        case QEvent::Move:
            if (watched == window_)
                holdPlace();
            break;
        case QEvent::WindowStateChange:
            if (watched == window_) {
                reserve(isShowing());
                followMinimized(static_cast<QWindowStateChangeEvent*>(event)->oldState());
            }
            break;
        case QEvent::MouseButtonPress:
            // A click the program makes itself carries no time of the X server's.
            activateOnClick(
                watched, event->spontaneous()
                             ? std::optional<quint64>(static_cast<QMouseEvent*>(event)->timestamp())
                             : std::nullopt);
            break;
        case QEvent::WinIdChange:
            // The toolkit replaced the native window (as it does for the first OpenGL widget);
            // the new one is not mapped yet. The old one's id goes first, as 0.
            if (watched == window_ && window_->internalWinId())
                dockNativeWindow();
            break;
        default:
            break;
        }
        return false;
    }

  private:
    // Everything the bar sets on or binds to the native window, which the toolkit may replace.
    void dockNativeWindow()
    {
        if (x11_)
            x11_->setWindowType(window_->winId(), !iconic_);
        managed_ = ManagedWatch::forWindow(window_->winId(), [this] {
            if (isShowing())
                applyStates();
        });
        fullScreen_ = FullScreenWatch::forWindow(
            window_->winId(), [this](bool otherFullScreen) { stepAside(otherFullScreen); });
        belowFullScreen_ = fullScreen_ && fullScreen_->otherFullScreen();
        disconnect(windowConnection_);
        windowConnection_ = connect(window_->windowHandle(), &QWindow::screenChanged, this,
                                    &DockedAppBar::followScreen);
        followScreen(window_->windowHandle()->screen());
    }

    bool isShowing() const { return window_->isVisible() && !window_->isMinimized(); }

    QRect screenGeometry() const
    {
        const QScreen* screen = window_->screen();
        return screen ? screen->geometry() : QRect();
    }

    // The strip to dock on: at the placement's edge of the screen less what other panels
    // reserve there, as the shell grants it.
    QRect dockTarget() const
    {
        const QRect screen = screenGeometry();
        if (!x11_ || !window_)
            return dockedRect(placement_, screen, DockedWidth);
        const qreal ratio = window_->devicePixelRatioF();
        const QRect native(screen.topLeft() * ratio, screen.size() * ratio);
        // The strip the bar holds now counts only at the edge it is going to.
        const QRect strip = dockedPlacement_ == placement_
                                ? QRect(docked_.topLeft() * ratio, docked_.size() * ratio)
                                : QRect();
        const QRect settled = settledStrip(
            placement_, native, x11_->rootSize(), static_cast<std::uint32_t>(window_->winId()),
            strip, x11_->struts(), static_cast<int>(std::lround(DockedWidth * ratio)));
        return QRect(settled.topLeft() / ratio, settled.size() / ratio);
    }

    // aboutToShow: called from the show event, before the window counts as visible.
    void applyPlacement(bool aboutToShow = false)
    {
        if (!window_)
            return;
        docked_ = dockTarget();
        placeRequests_ = 0;
        dockedPlacement_ = placement_;
        window_->setGeometry(docked_);
        // Hidden or minimized windows keep their strip empty; showing reserves it again.
        reserve(!window_->isMinimized() && (window_->isVisible() || aboutToShow));
        if (x11_ && aboutToShow)
            x11_->setWindowType(window_->winId(), !iconic_);
        applyStates();
    }

    // On every workspace, above others (below another program's full screen), off the pager
    // and, by the task icon, off the taskbar.
    void applyStates()
    {
        if (!x11_ || !window_)
            return;
        const WId id = window_->winId();
        x11_->putOnAllDesktops(id);
        x11_->setState(id, "_NET_WM_STATE_SKIP_PAGER", true);
        // A minimized bar is an ordinary window: the taskbar's button is its way back.
        x11_->setState(id, "_NET_WM_STATE_SKIP_TASKBAR",
                       !iconic_ && taskIcon_ != TacAppBarShowBehavior::sbShowAlways);
        x11_->setState(id, "_NET_WM_STATE_ABOVE", !belowFullScreen_);
        // Window managers keep docks above ordinary windows unless they are asked for below.
        x11_->setState(id, "_NET_WM_STATE_BELOW", belowFullScreen_);
    }

    // A window manager places a window it maps clear of the struts of that moment (openbox
    // does), which may be the strip of a bar that is just leaving it: the bar goes back to its
    // own. A few times per docking, so that a window manager that insists wins.
    void holdPlace()
    {
        if (!isShowing() || move_.isMoving() || docked_.isEmpty() ||
            window_->geometry().topLeft() == docked_.topLeft() || placeRequests_ >= 3)
            return;
        ++placeRequests_;
        window_->setGeometry(docked_);
    }

    // Another program's full-screen window became active (or stopped being so): the bar gets
    // out of its way, or comes back on top.
    void stepAside(bool otherFullScreen)
    {
        if (!window_)
            return;
        belowFullScreen_ = otherFullScreen;
        applyPlacement();
        if (belowFullScreen_)
            window_->lower();
        else
            window_->raise();
    }

    // Another panel appeared, went or changed what it reserves. Our own strut changes the work
    // area as well: only a new strip re-docks, which ends the round.
    void followWorkArea()
    {
        if (!window_ || move_.isMoving())
            return;
        // A window manager that came up after the bar (Xwayland's, started for its first
        // client) may turn out to reserve nothing.
        if (x11_ && !x11_->reservesStrips()) {
            x11_->setStrut(window_->winId(), StrutValues{});
            x11_->setWindowType(window_->winId(), false);
            becomeOrdinary();
            return;
        }
        if (dockTarget() != docked_)
            applyPlacement();
    }

    // Nothing here keeps a strip free: the bar is an ordinary window, and says so once.
    void becomeOrdinary()
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     NoStripText);
        x11_.reset();
        ordinary_ = true;
    }

    void moveEnded(std::optional<QPoint> pointer)
    {
        if (pointer)
            placement_ = sideAfterMove(screenGeometry(), *pointer, placement_);
        applyPlacement();
    }

    // Only a dock reserves: an ordinary window (the minimized bar, on its way out or back) is
    // kept out of every strut by mutter, its own one too.
    void reserve(bool reserved)
    {
        if (!x11_ || !window_)
            return;
        reserved = reserved && !iconic_;
        const qreal ratio = window_->devicePixelRatioF();
        const QRect rect = window_->geometry();
        const QRect native(rect.topLeft() * ratio, rect.size() * ratio);
        x11_->setStrut(window_->winId(),
                       reserved ? strutFor(placement_, native, x11_->rootSize().width())
                                : StrutValues{});
    }

    void followScreen(QScreen* screen)
    {
        disconnect(screenConnection_);
        if (screen)
            screenConnection_ =
                connect(screen, &QScreen::geometryChanged, this, [this] { applyPlacement(); });
        applyPlacement();
    }

    // The window manager does not give the bar keyboard focus by itself.
    void activateOnClick(QObject* watched, std::optional<quint64> time)
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != window_ || window_->isActiveWindow())
            return;
        if (x11_ && time)
            x11_->requestFocus(window_->winId(), static_cast<std::uint32_t>(*time));
        else
            window_->activateWindow();
    }

    // Window managers minimize no docks, and no taskbar lists one: a minimized bar becomes an
    // ordinary window, iconified, and a dock again once the user brings it back. After the
    // event, not inside it.
    void followMinimized(Qt::WindowStates oldState)
    {
        if (!x11_ || switching_)
            return;
        const bool minimized = window_->isMinimized();
        if (minimized == iconic_ || (!minimized && !(oldState & Qt::WindowMinimized)))
            return;
        QMetaObject::invokeMethod(
            this, [this] { switchType(); }, Qt::QueuedConnection);
    }

    void switchType()
    {
        if (!window_ || !x11_ || window_->isMinimized() == iconic_)
            return;
        switching_ = true;
        iconic_ = window_->isMinimized();
        // The type is read at mapping, hence the round through withdrawn. The minimized bar is
        // mapped as an ordinary window and then iconified: a window mapped iconic reads as
        // restored to the toolkit while mutter takes it in.
        window_->hide();
        x11_->setWindowType(window_->winId(), !iconic_);
        window_->showNormal();
        if (iconic_)
            x11_->iconify(window_->winId());
        switching_ = false;
    }

    QPointer<QWidget> window_;
    std::unique_ptr<X11Dock> x11_;
    TacAppBarPlacement placement_ = TacAppBarPlacement::bpLeft;
    TacAppBarShowBehavior taskIcon_ = TacAppBarShowBehavior::sbHideAlways;
    QMetaObject::Connection windowConnection_; // the native window's screen changes
    QMetaObject::Connection screenConnection_;
    PointerMove move_;
    std::unique_ptr<ManagedWatch> managed_;
    std::unique_ptr<FullScreenWatch> fullScreen_;
    bool belowFullScreen_ = false;
    bool ordinary_ = false; // nothing keeps a strip free: an ordinary window
    bool iconic_ = false;   // minimized, as an ordinary window
    bool switching_ = false;
    std::unique_ptr<WorkAreaWatch> workAreaWatch_;
    QRect docked_;          // the strip the bar was last docked to
    int placeRequests_ = 0; // since then, to take it back from the window manager
    TacAppBarPlacement dockedPlacement_ = TacAppBarPlacement::bpFloat; // and its edge
};

} // namespace

std::unique_ptr<AppBar> createAppBar(QWidget* window)
{
    return std::make_unique<DockedAppBar>(window);
}

} // namespace quorlin
