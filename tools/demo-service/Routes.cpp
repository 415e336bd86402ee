/*
 * Maps each request of the demo service to a handler and fills in the response. answer() picks the
 * handler by path; the handler cuts an id or query out of the address, looks the video up in the
 * catalogue, and sends generated text or a file from the library folder. Files are named after the
 * video's clip, not its id, so videos that share a clip share its movie, thumbnails and captions.
 * An id without a video ends in notFound().
 */
#include "Routes.h"

#include "AtomFeed.h"
#include "CaptionListing.h"
#include "Catalogue.h"
#include "LoopbackService.h"
#include "Pages.h"
#include "WatchPage.h"

#include <filesystem>
#include <iostream>

namespace quorlin {

namespace {

// Takes the whole target, since the keyword and the paging numbers stand in the query.
void feed(std::string_view target, httplib::Response& response, const ServiceSettings& settings)
{
    response.set_header("Set-Cookie", "VISITOR_INFO1_LIVE=quorlin-demo; path=/");
    response.set_content(atomFeed(parseFeedQuery(target), settings.webEndpoint),
                         "application/atom+xml; charset=UTF-8");
}

// "/vi/<id>/<n>.jpg", n from 0 to 3.
void thumbnail(std::string_view path, httplib::Response& response, const ServiceSettings& settings)
{
    // Skips "/vi/", which answer() has already matched; substr would throw on a path shorter than
    // that.
    const std::string_view rest = path.substr(4);
    const std::size_t slash = rest.find('/');
    const Video* video =
        slash == std::string_view::npos ? nullptr : findVideo(rest.substr(0, slash));
    const std::string_view file = slash == std::string_view::npos ? "" : rest.substr(slash + 1);
    // The size is tested before file[0] is read, as the view may be empty. Five characters, a
    // digit from 0 to 3 and ".jpg", leave no room for a slash, so the request cannot name another
    // folder. "/vi/XfxVTN33o2z/2.jpg" leads to thumbs/testsrc/2.jpg.
    if (!video || file.size() != 5 || file[0] < '0' || file[0] > '3' || !file.ends_with(".jpg"))
        return notFound(response, std::string(path));
    sendFile(response,
             settings.library + "/thumbs/" + std::string(video->clip) + "/" + std::string(file),
             "image/jpeg", std::string(path));
}

// "/v/<id>&autoplay=1": the id ends at the first "&" or "?".
void movie(std::string_view target, httplib::Response& response, const ServiceSettings& settings)
{
    const std::string_view rest = target.substr(3);
    // Without "&" or "?" the search yields npos, and substr then takes all that is left as the id.
    const Video* video = findVideo(rest.substr(0, rest.find_first_of("&?")));
    if (!video)
        return notFound(response, std::string(target));
    sendFile(response, settings.library + "/clips/" + std::string(video->clip) + ".webm",
             "video/webm", std::string(target));
}

// The demo's captions are English, one WebVTT file per clip that has one.
constexpr char DemoCaptionLanguage[] = "en";
constexpr char DemoCaptionLabel[] = "English";
// captionText() cuts off 4 characters, the length of this suffix; change the two together.
constexpr std::string_view CaptionSuffix = ".vtt";

std::string captionFile(const ServiceSettings& settings, const Video& video)
{
    return settings.library + "/captions/" + std::string(video.clip) + std::string(CaptionSuffix);
}

// "/captions?v=<id>": the listing, empty for a clip without a caption file.
void captions(std::string_view target, httplib::Response& response, const ServiceSettings& settings)
{
    const Video* video = findVideo(videoIdParameter(target));
    if (!video)
        return notFound(response, std::string(target));
    // A known video without captions gets an empty listing, while an unknown id is answered as not
    // found.
    std::vector<CaptionEntry> listed;
    if (std::filesystem::is_regular_file(captionFile(settings, *video)))
        listed.push_back({DemoCaptionLanguage, DemoCaptionLabel,
                          settings.webEndpoint + std::string(CaptionsPath) + "/" +
                              std::string(video->id) + std::string(CaptionSuffix)});
    response.set_content(captionListing(listed), "application/json; charset=utf-8");
}

// "/captions/<id>.vtt"
void captionText(std::string_view path, httplib::Response& response,
                 const ServiceSettings& settings)
{
    // Skips the path and the slash after it, both matched by answer().
    std::string_view name = path.substr(CaptionsPath.size() + 1);
    const Video* video =
        name.ends_with(CaptionSuffix) ? findVideo(name.substr(0, name.size() - 4)) : nullptr;
    if (!video)
        return notFound(response, std::string(path));
    sendFile(response, captionFile(settings, *video), "text/vtt; charset=utf-8", std::string(path));
}

void watch(std::string_view target, httplib::Response& response)
{
    // Takes the last "v=" in the target. In "/watch?v=XfxVTN33o2z&x=1" key is 7 and the "&" is at
    // 20, so the length is 20 - 7 - 2 = 11. Without an "&", npos less a few is still far beyond
    // the end, and substr stops at the end of the target.
    const std::size_t key = target.rfind("v=");
    const std::string_view id = key == std::string_view::npos
                                    ? ""
                                    : target.substr(key + 2, target.find('&', key) - key - 2);
    const Video* video = findVideo(id);
    if (!video)
        return notFound(response, std::string(target));
    response.set_content(watchPage(*video), "text/html; charset=utf-8");
}

} // namespace

// target and path are views into the request, so they must not outlive it. The captions test
// includes the slash, so that "/captionsabc" falls through to notFound().
void answer(const httplib::Request& request, httplib::Response& response,
            const ServiceSettings& settings)
{
    const std::string_view target = request.target;
    const std::string_view path = pathOf(target);
    if (path == "/feeds/api/videos")
        feed(target, response, settings);
    else if (path.starts_with("/vi/"))
        thumbnail(path, response, settings);
    else if (target.starts_with("/v/"))
        movie(target, response, settings);
    else if (path == "/watch")
        watch(target, response);
    else if (path == CaptionsPath)
        captions(target, response, settings);
    else if (path.starts_with(std::string(CaptionsPath) + "/"))
        captionText(path, response, settings);
    else
        notFound(response, std::string(path));
}

// The link is a path without host or port, because main() builds this page before the service is
// bound to a port.
std::string demoMakerPage()
{
    return licencePage("/watch?v=" + std::string(catalogue().front().id));
}

// Looks only for the clips folder; an empty one gives no message. It returns normally either way.
void warnWithoutClips(std::string_view program, const std::string& library)
{
    // A library the service may not read counts as none, not as a crash.
    std::error_code unreadable;
    if (!std::filesystem::is_directory(library + "/clips", unreadable))
        std::cerr << program << ": no clips in " << library
                  << " (run make-library.sh); serving the feed only\n";
}

} // namespace quorlin
