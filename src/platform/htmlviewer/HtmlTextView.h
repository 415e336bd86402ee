#pragma once

#include <QHash>
#include <QImage>
#include <QTextEdit>
#include <QUrl>
#include <functional>

// The renderer under the viewer: a read-only text view that takes its pictures only from the
// prepared document, draws the backdrop fixed to its viewport, and reports a left click released
// over a link (pressed anywhere inside the view, Shift not held) by the link's address.
class HtmlTextView : public QTextEdit
{
    Q_OBJECT
  public:
    explicit HtmlTextView(QWidget* parent = nullptr);

    void setImages(QHash<QUrl, QImage> images) { images_ = std::move(images); }
    void setBackdrop(const QImage& backdrop);
    void setSelectable(bool on);
    void setOnLinkReleased(std::function<void(const QString& href)> handler);

    QVariant loadResource(int type, const QUrl& name) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QHash<QUrl, QImage> images_;
    QImage backdrop_;
    bool selectable_ = true;
    bool leftPressedInside_ = false;
    std::function<void(const QString&)> onLinkReleased_;
};
