#pragma once

#include <QObject>
#include <memory>

class QWidget;

namespace quorlin {

// Moves a player's stage (its picture and controls) alone onto a full-screen window on the
// screen of the window it lives in, and back into its home. The home's own window (the docked
// bar) is not touched. The stage must be the only item of its home's layout.
class FullScreenStage : public QObject
{
    Q_OBJECT

  public:
    FullScreenStage(QWidget& stage, QWidget& home);
    ~FullScreenStage() override;

    bool isFullScreen() const { return window_ != nullptr; }
    void enter();
    void leave();
    void toggle();
    // The full-screen window while there is one.
    QWidget* window() const { return window_.get(); }

  signals:
    void fullScreenChanged(bool fullScreen);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& stage_;
    QWidget& home_;
    std::unique_ptr<QWidget> window_;
};

} // namespace quorlin
