#include "PageServer.h"

#include <algorithm>
#include <chrono>

namespace quorlin {

namespace {

// Two links at fixed places (the tests click them), a page taller than the view, a key logger
// that writes into the title, and a script that would raise dialogs and errors.
const char* const MakerPage = R"(<!DOCTYPE html>
<html><head><title>maker</title>
<style>body{margin:0} a{display:block;height:50px;width:250px;background:#cce}</style></head>
<body>
<a id="same" href="/target.html">same window</a>
<div style="height:10px"></div>
<a id="blank" href="/blank.html" target="_blank">new window</a>
<div style="height:3000px">tall</div>
<script>
var keys = [];
document.addEventListener('keydown', function (e) {
  if (['control', 'shift', 'alt', 'meta'].indexOf(e.key.toLowerCase()) >= 0) return;
  keys.push((e.ctrlKey ? 'ctrl+' : '') + e.key.toLowerCase());
  document.title = keys.join(',');
});
</script>
</body></html>)";

// The title is set before the undefined call throws, so it survives the error. With confirm giving
// false and prompt giving null it reads "answered false null".
const char* const NoisyPage = R"(<!DOCTYPE html>
<html><head><title>noisy</title></head><body>
<script>
alert('alert');
var answer = confirm('confirm');
var text = prompt('prompt', 'default');
document.title = 'answered ' + answer + ' ' + text;
undefinedFunction();
</script></body></html>)";

} // namespace

PageServer::PageServer()
{
    // Requests without a handler are logged too. The path excludes the query, so "/a?x=1" is
    // recorded as "/a".
    server_.set_logger([this](const httplib::Request& request, const httplib::Response&) {
        std::lock_guard lock(mutex_);
        paths_.push_back(request.path);
    });
    server_.Get("/licensing/license3.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(MakerPage, "text/html");
    });
    server_.Get("/noisy.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(NoisyPage, "text/html");
    });
    server_.Get("/target.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<title>target</title>", "text/html");
    });
    server_.Get("/blank.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<title>blank</title>", "text/html");
    });
    // Binding happens before the thread starts, so base() has its port by the time the constructor
    // returns. A failed bind gives no positive port, and the wait below is then skipped.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop() before the listening has begun would leave it listening for ever.
    while (port_ > 0 && !server_.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

PageServer::~PageServer()
{
    // Stopping makes the listening call return; without it the join would wait for ever.
    server_.stop();
    thread_.join();
}

std::vector<std::string> PageServer::paths() const
{
    std::lock_guard lock(mutex_);
    return paths_;
}

int PageServer::hits(const std::string& path) const
{
    // Counts in a copy taken under the lock, so the mutex is not held while comparing.
    const auto all = paths();
    return static_cast<int>(std::count(all.begin(), all.end(), path));
}

} // namespace quorlin
