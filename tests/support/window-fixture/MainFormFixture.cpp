/*
 * Builds the main window over fake services and two loopback servers, one for the feed and one for
 * the web site. A test first sets the factories, directories and settings file it wants, then
 * calls createForm or startForm, which gathers them into the services handed to the window. While
 * the window runs, its errors and opened addresses collect in the fixture through callbacks that
 * hold this. The feed builders at the end produce XML for the feed server to answer with.
 */
#include "MainFormFixture.h"

#include "http/HttpClient.h"
#include "shellopen/ShellOpen.h"
#include "xml/XmlDocument.h"

#include <QFile>
#include <fstream>
#include <sstream>

namespace quorlin {

// The smallest GIF there is: one transparent pixel.
const std::string servedPicture("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!"
                                "\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
                                "\x00\x02\x02\x44\x01\x00;",
                                43);

MainFormFixture::MainFormFixture() = default;

MainFormFixture::~MainFormFixture()
{
    // The window goes first, whatever the order of the members, because its callbacks reach into
    // errors, openedInBrowser and log.
    form.reset();
}

void MainFormFixture::createForm()
{
    MainFormServices services = fakeServices(log);
    // Read once, here: a feedEndpoint set after the window is made has no effect on it.
    services.endpoints = {feedEndpoint.empty() ? feedServer.baseUrl() : feedEndpoint,
                          server.baseUrl(), "maker.test"};
    services.settingsDirectory = directory.path() + u'/';
    services.defaultSettingsDirectory = defaultSettingsDirectory;
    if (createDrives)
        services.createOpticalDrives = createDrives;
    if (createMovies)
        services.createFlashPlayer = createMovies;
    services.createMediaControls = createMediaControls;
    services.createHttpClient = [](HttpWaitHook duringWait) {
        return createHttpClient(HttpTimeLimits(), std::move(duringWait));
    };
    services.createXmlDocument = [] { return createXmlDocument(); };
    // The real address filter, with the browser's side recorded.
    services.openInBrowser = [this](const QString& address) {
        return quorlin::openInBrowser(address, [this](const QUrl& url) {
            openedInBrowser.push_back(url.toString());
            return true;
        });
    };
    // The message is recorded before the hook runs, so it is already in errors while a box opened
    // by the hook is still up. The hook is looked up at each error, so a test may set it after the
    // window is made, unlike the factories.
    services.showError = [this](QWidget* parent, const QString& message) {
        errors.push_back(message);
        if (showError)
            showError(parent, message);
    };
    form = std::make_unique<TMainForm>(std::move(services));
}

void MainFormFixture::startForm()
{
    createForm();
    // FormCreate runs inside the window's error guard and before the first show, whose handler
    // follows it.
    form->handleEvent([this] { form->FormCreate(form.get()); });
    form->show(); // runs the show handler, once, as the window's first show does
}

std::string MainFormFixture::settingsPath() const
{
    return (directory.path() + QStringLiteral("/config.xml")).toStdString();
}

void MainFormFixture::writeSettings(const std::string& bytes) const
{
    // The temporary stream is flushed and closed at the end of this statement, so a window made
    // next reads the whole file. Binary mode keeps the bytes as given.
    std::ofstream(settingsPath(), std::ios::binary) << bytes;
}

// A missing file and an empty one both give an empty string.
std::string MainFormFixture::readSettings() const
{
    std::ifstream in(settingsPath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sets the handlers of both servers. On the web site a target containing "missing" gets a 404, so
// a video with the id "missing1" has thumbnails that fail to load; every other target, pages
// included, gets the picture.
void MainFormFixture::serveFeed(std::string feed)
{
    serveFeedAnswer(RawResponse::ok(std::move(feed), "application/atom+xml"));
    server.setHandler([](const RecordedRequest& request) {
        if (request.target.find("missing") != std::string::npos)
            return RawResponse::http("HTTP/1.1 404 Not Found", {}, "no such picture");
        return RawResponse::ok(servedPicture, "image/gif");
    });
}

void MainFormFixture::serveFeedAnswer(RawResponse answer)
{
    // The handler keeps the answer and returns a copy per request, so repeated searches get the
    // same one. rfind at position 0 tests for a prefix: "/feeds/api/videos?q=cat" matches,
    // "/x/feeds/api/videos" gets the 404.
    feedServer.setHandler([answer = std::move(answer)](const RecordedRequest& request) {
        if (request.target.rfind("/feeds/api/videos", 0) == 0)
            return answer;
        return RawResponse::http("HTTP/1.1 404 Not Found", {},
                                 "the feed server has no " + request.target);
    });
}

std::vector<RecordedRequest> MainFormFixture::requestsFor(const std::string& pathPrefix) const
{
    std::vector<RecordedRequest> matching;
    for (const RecordedRequest& request : server.requests())
        if (request.target.rfind(pathPrefix, 0) == 0)
            matching.push_back(request);
    return matching;
}

// totalResults is 2 however many entries are given, so a feed of three still announces two. The
// entries go in raw and must be well-formed.
std::string feedWithEntries(const std::vector<std::string>& entries)
{
    std::string feed = "<?xml version='1.0' encoding='UTF-8'?>\n"
                       "<feed xmlns='http://www.w3.org/2005/Atom' "
                       "xmlns:media='http://search.yahoo.com/mrss/' "
                       "xmlns:openSearch='http://a9.com/-/spec/opensearchrss/1.0/'>"
                       "<id>tag:feed</id><title>Results</title>"
                       "<link rel='alternate' href='http://web/'/>"
                       "<openSearch:totalResults>2</openSearch:totalResults>";
    for (const std::string& entry : entries)
        feed += entry;
    return feed + "</feed>";
}

std::string feedOf(const std::string& base,
                   const std::vector<std::pair<std::string, std::string>>& videos)
{
    std::vector<std::string> entries;
    for (const auto& [id, title] : videos)
        entries.push_back("<entry><id>" + id + "</id><title>" + title +
                          "</title><media:group><media:title type='plain'>" + title +
                          "</media:title><media:player url='" + base + "/watch?v=" + id +
                          "'/><media:thumbnail url='" + base + "/vi/" + id +
                          "/0.jpg' width='120'/><media:thumbnail url='" + base + "/vi/" + id +
                          "/1.jpg'/></media:group></entry>");
    return feedWithEntries(entries);
}

} // namespace quorlin
