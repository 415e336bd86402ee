// A native Wayland window of another program, maximised: prints the size the compositor gives
// it each time it changes, so that a test reads the work area a Wayland client is offered.
#include <QApplication>
#include <QResizeEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class SizeProbe final : public QWidget
{
  protected:
    void resizeEvent(QResizeEvent* event) override
    {
        std::printf("size %dx%d\n", event->size().width(), event->size().height());
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SizeProbe probe;
    probe.setWindowTitle(QStringLiteral("beside the bar"));
    probe.showMaximized();
    // A busy mutter at times configures the first surface unmaximised, and then the request is
    // spent: asked again until the compositor says the window is maximised.
    QTimer again;
    QObject::connect(&again, &QTimer::timeout, &probe, [&probe] {
        if (!(probe.windowState() & Qt::WindowMaximized))
            probe.showMaximized();
    });
    again.start(1000);
    return app.exec();
}
