#pragma once

#include <httplib.h>
#include <optional>
#include <string>

namespace quorlin {

// Why a request was not the player's own, or nullopt when it was. The player, its web pane, mpv
// and the browser it opens for a watch page all ask for the bridge's own address with no other
// site's page behind them; a page elsewhere that rebinds its name to 127.0.0.1, or sends its
// visitors' browsers here, gives another Host, an Origin of its own or a Sec-Fetch-Site of
// "cross-site" or "same-site". endpoint: the bridge's own "http://127.0.0.1:PORT".
std::optional<std::string> foreignRequest(const httplib::Request& request,
                                          const std::string& endpoint);

} // namespace quorlin
