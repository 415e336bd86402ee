#pragma once

#include <functional>

namespace quorlin {

// How a GET on the application's thread waits: the client hands each wait to its owner's hook,
// which calls runEventLoop once and decides what the user's input does meanwhile (the window
// holds it back). runEventLoop runs the Qt event loop until the wait ends and says whether it
// ended with the answer (false: given up or abandoned). giveUp gives up the running waits, for
// an input the owner takes as "stop waiting".
using HttpWaitHook = std::function<void(const std::function<bool()>& runEventLoop,
                                        const std::function<void()>& giveUp)>;

} // namespace quorlin
