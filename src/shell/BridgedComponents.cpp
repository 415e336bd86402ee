/*
 * Wraps the HTTP client, the movie player and the web page so that a feed bridge is running before
 * they make a request. A wrapper owns the wrapped object, shares the FeedBridgeProcess with its
 * other holders and forwards its calls; those that lead to a request first call ensureRunning. A
 * failed start takes one of two ways: the two HTTP get methods throw HttpError, while prefetching,
 * movies and pages write the reason to stderr and go on.
 */
#include "BridgedComponents.h"

#include "feedbridge/FeedBridgeProcess.h"
#include "http/HttpClient.h"
#include "webpage/WebPage.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace quorlin {

namespace {

// The movie and the web page report no errors of their own: a bridge that cannot start shows
// there as a movie or page that does not load, and in the error box at the next search.
void startQuietly(FeedBridgeProcess& bridge)
{
    try {
        bridge.ensureRunning();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
}

// setReferer, forgetPrefetched and abandon go straight through without touching the bridge, so a
// bridge that cannot start does not hinder them.
class BridgedHttpClient : public HttpClient
{
  public:
    BridgedHttpClient(std::unique_ptr<HttpClient> client, std::shared_ptr<FeedBridgeProcess> bridge)
        : client_(std::move(client)), bridge_(std::move(bridge))
    {
    }

    void setReferer(const std::string& referer) override { client_->setReferer(referer); }

    std::string getVerbatim(const std::string& address) override
    {
        start();
        return client_->getVerbatim(address);
    }

    void getEscapedOrPrefetched(const std::string& address, std::string& stream) override
    {
        // Runs even when the answer may already be prefetched, since this wrapper cannot tell. If
        // it throws, the client is not asked and stream stays as it was.
        start();
        client_->getEscapedOrPrefetched(address, stream);
    }

    void prefetch(const std::vector<std::string>& addresses) override
    {
        // A failed start is only logged here and the addresses are still handed on. A later get
        // method calls start() again and reports the reason if the bridge still cannot run.
        startQuietly(*bridge_);
        client_->prefetch(addresses);
    }

    void forgetPrefetched() override { client_->forgetPrefetched(); }
    void abandon() override { client_->abandon(); }

  private:
    // A bridge that cannot start fails the request as the network would, with its reason.
    void start()
    {
        try {
            bridge_->ensureRunning();
        } catch (const std::runtime_error& error) {
            // Only a runtime_error becomes an HttpError; an exception of another kind passes
            // through unchanged.
            throw HttpError(error.what());
        }
    }

    std::unique_ptr<HttpClient> client_;
    std::shared_ptr<FeedBridgeProcess> bridge_;
};

class BridgedFlashPlayer : public FlashPlayer
{
  public:
    BridgedFlashPlayer(std::unique_ptr<FlashPlayer> player,
                       std::shared_ptr<FeedBridgeProcess> bridge)
        : player_(std::move(player)), bridge_(std::move(bridge))
    {
    }

    QWidget* widget() override { return player_->widget(); }
    void setParent(QWidget* parent) override { player_->setParent(parent); }
    void setDisableFlashPopup(bool disable) override { player_->setDisableFlashPopup(disable); }
    void setAlign(Align align) override { player_->setAlign(align); }
    void setVolume(int volume) override { player_->setVolume(volume); }
    void setVolumeControl(bool on) override { player_->setVolumeControl(on); }
    void loadMovie(int layer, const QString& url) override
    {
        // Checked on every load, so a bridge that ended after one movie is started again for the
        // next.
        startQuietly(*bridge_);
        player_->loadMovie(layer, url);
    }
    bool isPlaying() override { return player_->isPlaying(); }
    PlaybackControls* playback() override { return player_->playback(); }
    void enableUserControls() override { player_->enableUserControls(); }
    // The handler is told of this control, the one the window holds.
    void setOnDrop(DropHandler onDrop) override
    {
        // The lambda holds a bare this, which lasts as long as the player storing it because the
        // wrapper owns that player.
        player_->setOnDrop([this, onDrop = std::move(onDrop)](FlashPlayer*, const MovieDrop& drop) {
            onDrop(this, drop);
        });
    }
    void showMessage(const QString& text) override { player_->showMessage(text); }
    void setKeysLeadTo(QWidget* neighbour) override { player_->setKeysLeadTo(neighbour); }

  private:
    std::unique_ptr<FlashPlayer> player_;
    std::shared_ptr<FeedBridgeProcess> bridge_;
};

class BridgedWebPage : public WebPage
{
  public:
    BridgedWebPage(std::unique_ptr<WebPage> page, std::shared_ptr<FeedBridgeProcess> bridge)
        : page_(std::move(page)), bridge_(std::move(bridge))
    {
    }

    QWidget* widget() override { return page_->widget(); }
    void navigate(const QString& address) override
    {
        startQuietly(*bridge_);
        page_->navigate(address);
    }
    void refresh() override
    {
        // A reload asks again, and the bridge may have ended since the page was first loaded, so
        // the check is repeated.
        startQuietly(*bridge_);
        page_->refresh();
    }
    // The handlers are told of this page, the one the window holds.
    void setOnNewWindow2(NewWindow2 handler) override
    {
        // cancel is passed on by reference, so what the handler sets reaches the inner page.
        page_->setOnNewWindow2([this, handler = std::move(handler)](WebPage*, bool& cancel) {
            handler(this, cancel);
        });
    }
    void setOnNewWindow3(NewWindow3 handler) override
    {
        page_->setOnNewWindow3(
            [this, handler = std::move(handler)](WebPage*, bool& cancel, std::uint32_t flags,
                                                 const QString& urlContext, const QString& url) {
                handler(this, cancel, flags, urlContext, url);
            });
    }
    void setOpener(Opener opener) override { page_->setOpener(std::move(opener)); }

  private:
    std::unique_ptr<WebPage> page_;
    std::shared_ptr<FeedBridgeProcess> bridge_;
};

} // namespace

std::unique_ptr<HttpClient> bridgedHttpClient(std::unique_ptr<HttpClient> client,
                                              std::shared_ptr<FeedBridgeProcess> bridge)
{
    return std::make_unique<BridgedHttpClient>(std::move(client), std::move(bridge));
}

FlashPlayerFactory bridgedFlashPlayers(FlashPlayerFactory create,
                                       std::shared_ptr<FeedBridgeProcess> bridge)
{
    // The factory can be called many times: a call wraps a newly created player and copies the
    // shared_ptr, so all its players use one bridge, which lives at least as long as the factory
    // or any of them.
    return [create = std::move(create), bridge = std::move(bridge)] {
        return std::make_unique<BridgedFlashPlayer>(create(), bridge);
    };
}

std::unique_ptr<WebPage> bridgedWebPage(std::unique_ptr<WebPage> page,
                                        std::shared_ptr<FeedBridgeProcess> bridge)
{
    return std::make_unique<BridgedWebPage>(std::move(page), std::move(bridge));
}

} // namespace quorlin
