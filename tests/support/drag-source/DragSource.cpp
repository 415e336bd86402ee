// A small X client that starts a real drag (XDND, through Qt's own drag manager) carrying the
// address given on its command line, when a mouse button is pressed on its window. xdotool moves
// the pointer and the buttons; it cannot speak XDND itself, so the end-to-end tests let this
// program be the drag's source.
//
// Usage: quorlin-drag-source URL [TITLE]; prints "ready" once its window shows and "dropped
// ACTION" when the drag ends (ACTION: copy, or none when nothing took it).
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

class DragSource : public QWidget
{
  public:
    explicit DragSource(QUrl url) : url_(std::move(url)) {}

  protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls({url_});
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        QTextStream(stdout) << "dropped " << (action == Qt::CopyAction ? "copy" : "none")
                            << Qt::endl;
    }

  private:
    QUrl url_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2) {
        QTextStream(stderr) << "usage: quorlin-drag-source URL [TITLE]" << Qt::endl;
        return 2;
    }
    DragSource source(QUrl(arguments.at(1)));
    source.setWindowTitle(arguments.size() > 2 ? arguments.at(2)
                                               : QStringLiteral("quorlin-drag-source"));
    source.resize(120, 80);
    source.show();
    QTimer::singleShot(0, [] { QTextStream(stdout) << "ready" << Qt::endl; });
    return app.exec();
}
