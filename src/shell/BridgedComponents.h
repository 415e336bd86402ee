#pragma once

#include "flashplayer/FlashPlayer.h"

#include <memory>

namespace quorlin {

class FeedBridgeProcess;
class HttpClient;
class WebPage;

// The components that ask the player's own feed bridge, each seeing to it that a bridge runs
// before it asks (the first after the window's first paint, another when one died). What they
// send, and when, stays as it is.
std::unique_ptr<HttpClient> bridgedHttpClient(std::unique_ptr<HttpClient> client,
                                              std::shared_ptr<FeedBridgeProcess> bridge);
FlashPlayerFactory bridgedFlashPlayers(FlashPlayerFactory create,
                                       std::shared_ptr<FeedBridgeProcess> bridge);
std::unique_ptr<WebPage> bridgedWebPage(std::unique_ptr<WebPage> page,
                                        std::shared_ptr<FeedBridgeProcess> bridge);

} // namespace quorlin
