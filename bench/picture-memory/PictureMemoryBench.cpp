// The memory a result list of twenty thumbnails costs, page after page ("Next result"), through a
// main window made of the real HTTP client, XML document and result viewer, its feed and
// pictures served on loopback: ordinary thumbnails (480 x 360 JPEG) or large ones (5700 x 5700
// PNG, 126 KB on the wire, 124 MB decoded), new addresses on every page. Prints the process's
// PSS before the first search and after each page, and its peak resident size, as "name value
// unit" lines.
//
//   picture_memory_bench --thumbnails ordinary|large [--pages N]
#include "BenchProgram.h"
#include "BenchWindow.h"
#include "LoopbackHttpServer.h"
#include "ProcessMemory.h"
#include "ProgramSetup.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <fstream>
#include <iostream>
#include <unistd.h>

using namespace quorlin;

namespace {

constexpr int ThumbnailsPerPage = 20;

std::string encoded(QSize size, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0, 160, 0));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data.toStdString();
}

std::string queryValue(const std::string& target, const std::string& name)
{
    const auto at = target.find(name + '=');
    if (at == std::string::npos)
        return "1";
    const auto begin = at + name.size() + 1;
    return target.substr(begin, target.find('&', begin) - begin);
}

// Twenty entries whose thumbnails are named after the page's first index.
std::string feedOfPage(const std::string& base, const std::string& startIndex)
{
    std::string feed = "<?xml version='1.0' encoding='UTF-8'?>\n"
                       "<feed xmlns='http://www.w3.org/2005/Atom' "
                       "xmlns:media='http://search.yahoo.com/mrss/'>";
    for (int i = 0; i < ThumbnailsPerPage; ++i)
        feed += "<entry><media:group><media:title>Video " + std::to_string(i) +
                "</media:title><media:player url='" + base + "/watch?v=" + std::to_string(i) +
                "'/><media:thumbnail url='" + base + "/vi/" + startIndex + "/" + std::to_string(i) +
                ".img'/></media:group></entry>";
    return feed + "</feed>";
}

double pssMb()
{
    return static_cast<double>(pssOfProcessTreeKb(::getpid())) / 1024;
}

double peakResidentMb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return -1;
}

int run(const std::string& kind, int pages)
{
    const std::string thumbnail =
        kind == "large" ? encoded({5700, 5700}, "PNG") : encoded({480, 360}, "JPEG");
    std::string base;
    LoopbackHttpServer server([&](const RecordedRequest& request) {
        if (request.target.rfind("/feeds/", 0) == 0)
            return RawResponse::ok(feedOfPage(base, queryValue(request.target, "start-index")),
                                   "application/atom+xml");
        return RawResponse::ok(thumbnail, kind == "large" ? "image/png" : "image/jpeg");
    });
    base = server.baseUrl();

    auto window = makeBenchWindow(base);
    // The peak from here on: making the large picture above took its 124 MB once.
    std::ofstream("/proc/self/clear_refs") << "5";
    printFigure("pictures_" + kind + "_wire_kb", static_cast<double>(thumbnail.size()) / 1024,
                "kB");
    printFigure("pictures_" + kind + "_before_mb", pssMb(), "MB");
    searchAndDraw(*window->form, QStringLiteral("pictures"));
    printFigure("pictures_" + kind + "_page_1_mb", pssMb(), "MB");
    for (int page = 2; page <= pages; ++page) {
        nextAndDraw(*window->form, ThumbnailsPerPage);
        printFigure("pictures_" + kind + "_page_" + std::to_string(page) + "_mb", pssMb(), "MB");
    }
    printFigure("pictures_" + kind + "_vm_hwm_mb", peakResidentMb(), "MB");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = makeApplication(argc, argv);
    const BenchOptions options(argc, argv);
    const std::string kind = options.text("--thumbnails");
    const std::string pages = options.text("--pages");
    if (kind != "ordinary" && kind != "large") {
        std::cerr << "usage: picture_memory_bench --thumbnails ordinary|large [--pages N]\n";
        return 2;
    }
    try {
        return run(kind, pages.empty() ? 6 : std::max(1, std::stoi(pages)));
    } catch (const std::exception& error) {
        std::cerr << "picture_memory_bench: " << error.what() << "\n";
        return 1;
    }
}
