#include "flashplayer/FlashPlayer.h"
#include "videopane/MovieView.h"

#include <QPointer>
#include <utility>

namespace quorlin {

namespace {

// The movie control on libmpv. The view may also be deleted by its Qt parent (the window going
// away first); the control then quietly has nothing left to do.
class MpvFlashPlayer : public FlashPlayer
{
  public:
    MpvFlashPlayer(std::shared_ptr<PanePlayback> pane, bool retireView)
        : pane_(pane), view_(new MovieView(std::move(pane))), retireView_(retireView)
    {
    }
    ~MpvFlashPlayer() override
    {
        if (view_ && retireView_)
            view_->retire(); // which forgets the drop callback, bound to this control
        else
            delete view_.data();
    }

    QWidget* widget() override { return view_; }

    void setParent(QWidget* parent) override
    {
        if (!view_)
            return;
        view_->setParent(parent);
        view_->show();
    }

    void setDisableFlashPopup(bool disable) override
    {
        if (view_)
            view_->setPopupMenuEnabled(!disable);
    }

    void setAlign(Align align) override
    {
        if (view_)
            quorlin::setAlign(view_, align);
    }

    void setVolume(int volume) override
    {
        if (view_)
            view_->setVolume(volume);
    }

    void setVolumeControl(bool on) override
    {
        if (view_)
            view_->setVolumeControl(on);
    }

    // Only the base movie (layer 0) is shown; other layers have nothing to show here.
    void loadMovie(int layer, const QString& url) override
    {
        if (view_ && layer == 0)
            view_->loadAndPlay(url);
    }

    // False when the control has no player object.
    bool isPlaying() override { return view_ && view_->isPlaying(); }

    PlaybackControls* playback() override { return pane_.get(); }

    void enableUserControls() override
    {
        if (view_)
            view_->enableUserControls();
    }

    void setOnDrop(DropHandler onDrop) override
    {
        if (!view_)
            return;
        if (!onDrop) {
            view_->setOnDrop(nullptr);
            return;
        }
        view_->setOnDrop(
            [this, onDrop = std::move(onDrop)](const MovieDrop& drop) { onDrop(this, drop); });
    }

    void showMessage(const QString& text) override
    {
        if (view_)
            view_->showMessage(text);
    }

    void setKeysLeadTo(QWidget* neighbour) override
    {
        if (view_)
            view_->setKeysLeadTo(neighbour);
    }

  private:
    std::shared_ptr<PanePlayback> pane_;
    QPointer<MovieView> view_;
    bool retireView_;
};

} // namespace

std::unique_ptr<FlashPlayer> createFlashPlayer()
{
    return std::make_unique<MpvFlashPlayer>(std::make_shared<PanePlayback>(), false);
}

FlashPlayerFactory makeFlashPlayerFactory()
{
    // A pane's controls replace one another while the user waits for the next movie.
    return [pane = std::make_shared<PanePlayback>()] {
        return std::make_unique<MpvFlashPlayer>(pane, true);
    };
}

} // namespace quorlin
