// The search page: the video pane with its keyword bar and the result list, made and bound,
// and its handlers: accepting a keyword, fetching and showing a page of results, serving the
// result viewer's pictures, acting on its links, and playing what is dropped on the video pane
// or handed over by the desktop.
#include "AppCursor.h"
#include "MainForm.h"
#include "htmlviewer/HtmlViewer.h"
#include "http/HttpClient.h"
#include "layout/Align.h"
#include "pictures/PictureContainer.h"
#include "search/FeedReader.h"
#include "search/ResultActions.h"
#include "search/ResultDocument.h"
#include "search/SearchQuery.h"
#include "theme/WidgetStyler.h"
#include "widgets/AdvPanel.h"
#include "widgets/GlowButton.h"
#include "widgets/OfficeComboBox.h"
#include "widgets/OfficePage.h"
#include "widgets/OfficePager.h"
#include "xml/XmlDocument.h"

#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <algorithm>
#include <stdexcept>
#include <utility>

namespace quorlin {

namespace {

constexpr int VideoPaneHeight = 229;
constexpr int KeywordBarHeight = 31;
constexpr char PlaceholderMoviePath[] = "/p.swf";

constexpr char CarriageReturn = 13;

bool isBlankByte(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

bool isBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), isBlankByte);
}

// The result viewer's pictures that come from the window's picture store, not over HTTP.
bool isStoredPicture(const std::string& SRC)
{
    return SRC == "background" || SRC == "arrow";
}

// What the pane says of a drop it does not play (and the desktop is told of an address).
constexpr char NotPlayableText[] = "Only a file or an http(s) address can be played here";
constexpr char OneAtATimeText[] = "Drop one file or address at a time";
constexpr char FolderText[] = "A folder cannot be played: drop a file from it";
constexpr char NoSuchFileText[] = "This file cannot be found";
constexpr char UnreadableText[] = "This file cannot be read";

// A movie asked for from outside the result list: the address mpv opens and the title the
// desktop shows, or why it is refused.
struct OpenedMovie
{
    QString address;
    QString title;
    QString refusal;
};

OpenedMovie refused(const char* reason)
{
    return {{}, {}, QString::fromLatin1(reason)};
}

// A file of this computer plays by its path and a web address as it is; nothing else is opened
// (another scheme could make mpv read a device, a command's output or another computer).
OpenedMovie movieAt(const QUrl& url)
{
    const QString scheme = url.scheme();
    if (url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty()) {
        const QString name = url.fileName();
        return {url.toString(QUrl::FullyEncoded), name.isEmpty() ? url.host() : name, {}};
    }
    const bool thisComputer = url.host().isEmpty() || url.host() == u"localhost";
    if (!url.isValid() || scheme != u"file" || !thisComputer)
        return refused(NotPlayableText);
    const QFileInfo file(url.path());
    if (!file.isAbsolute())
        return refused(NotPlayableText);
    if (!file.exists())
        return refused(NoSuchFileText);
    if (file.isDir())
        return refused(FolderText);
    // Only a plain file: a device or a pipe would be read for ever.
    if (!file.isFile() || !file.isReadable())
        return refused(UnreadableText);
    return {file.absoluteFilePath(), file.fileName(), {}};
}

// One address, given as an address or as text; several at once would leave the pane to guess.
OpenedMovie movieDropped(const MovieDrop& drop)
{
    if (drop.urls.size() > 1)
        return refused(OneAtATimeText);
    if (drop.urls.size() == 1)
        return movieAt(drop.urls.front());
    return movieAt(QUrl(drop.text.trimmed(), QUrl::StrictMode));
}

} // namespace

void TMainForm::createSearchPage()
{
    pnlYouTubeVideo = new AdvPanel(QStringLiteral("pnlYouTubeVideo"), tabYouTube);
    pnlYouTubeVideo->setFixedHeight(VideoPaneHeight);
    setAlign(pnlYouTubeVideo, Align::Top);
    AdvPanelStyler1->attach(pnlYouTubeVideo);

    pnlYouTubeKeyword = new AdvPanel(QStringLiteral("pnlYouTubeKeyword"), pnlYouTubeVideo);
    pnlYouTubeKeyword->setFixedHeight(KeywordBarHeight);
    setAlign(pnlYouTubeKeyword, Align::Bottom);
    AdvPanelStyler1->attach(pnlYouTubeKeyword);

    cmbKeyword = new OfficeComboBox(QStringLiteral("cmbKeyword"), pnlYouTubeKeyword);
    cmbKeyword->setGeometry(55, 6, 131, 19);
    Label3 = new QLabel(QStringLiteral("&Keyword"), pnlYouTubeKeyword);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(3, 8, 41, 13);
    Label3->adjustSize(); // labels size themselves to their caption
    Label3->setBuddy(cmbKeyword);
    btnSearch = new GlowButton(QStringLiteral("btnSearch"), pnlYouTubeKeyword);
    btnSearch->setText(QStringLiteral("&Search"));
    btnSearch->setGeometry(192, 5, 70, 21);

    FlashPlayer = services_.createFlashPlayer();
    setUpFlashPlayer();

    pnlYouTubeResults = new AdvPanel(QStringLiteral("pnlYouTubeResults"), tabYouTube);
    setAlign(pnlYouTubeResults, Align::Client);
    YouTubeViewer = new HtmlViewer(services_.codePage, pnlYouTubeResults);
    YouTubeViewer->setObjectName(QStringLiteral("YouTubeViewer"));
    setAlign(YouTubeViewer, Align::Client);
    YouTubeViewer->setBorderless(true);
    YouTubeViewer->setVerticalScrollBarOnly(true);
    YouTubeViewer->setDefFontName(QStringLiteral("Arial"));
    YouTubeViewer->setDefFontSize(9);
    YouTubeViewer->setDefFontColor(Qt::white);
    YouTubeViewer->setDefHotSpotColor(QColor(235, 21, 31));
    YouTubeViewer->setDefBackground(Qt::black);
    YouTubeViewer->setNoLinkUnderline(true);
    YouTubeViewer->setNoSelect(true);
    YouTubeViewer->setImageCacheCount(5);
    // A keyboard user goes from the keyword to the button and on into the result list's links
    // (the viewer's own focus proxy takes the keys), whatever else of the page takes keys too.
    QWidget::setTabOrder(cmbKeyword, btnSearch);
    QWidget::setTabOrder(btnSearch, YouTubeViewer->focusProxy());
}

void TMainForm::setUpFlashPlayer()
{
    FlashPlayer->setParent(pnlYouTubeVideo);
    FlashPlayer->setDisableFlashPopup(true);
    FlashPlayer->setAlign(Align::Client);
    FlashPlayer->setVolume(100);
    FlashPlayer->setVolumeControl(false);
    if (QWidget* movie = FlashPlayer->widget()) {
        movie->setObjectName(QStringLiteral("FlashPlayer"));
        movie->show();
    }
    // Each new control is bound as it is made; through handleEvent like every handler.
    FlashPlayer->setOnDrop([this](quorlin::FlashPlayer* sender, const MovieDrop& drop) {
        handleEvent([&] { FlashPlayerDragDrop(sender, drop); });
    });
    // Tab and Shift+Tab from the video lead back into the result list (the first control,
    // made before the list, only ever shows the placeholder).
    if (YouTubeViewer)
        FlashPlayer->setKeysLeadTo(YouTubeViewer->focusProxy());
}

void TMainForm::bindSearchPageEvents()
{
    cmbKeyword->setOnKeyPress([this](QObject* sender, char& key) {
        handleEvent([&] { cmbKeywordKeyPress(sender, key); });
    });
    connect(btnSearch, &QPushButton::clicked, this,
            [this] { handleEvent([this] { acSearchExecute(btnSearch); }); });
    YouTubeViewer->setOnImageRequest(
        [this](HtmlViewer* sender, const std::string& src, std::string& stream) {
            PlaylistImageRequest(sender, src, stream);
        });
    YouTubeViewer->setOnHotSpotClick(
        [this](HtmlViewer* sender, const std::string& src, bool& handled) {
            handleEvent([&] { YouTubeViewerHotSpotClick(sender, src, handled); });
        });
}

void TMainForm::loadPlaceholderMovie()
{
    const std::string address = services_.endpoints.webEndpoint + PlaceholderMoviePath;
    FlashPlayer->loadMovie(0, services_.codePage.toUtf16(address));
}

void TMainForm::showInitialDocument()
{
    YouTubeViewer->loadFromLines(initialDocument(), std::string());
}

void TMainForm::cmbKeywordKeyPress(QObject* /*Sender*/, char& Key)
{
    if (Key == CarriageReturn) {
        Key = 0;
        acSearchExecute(nullptr);
    }
}

void TMainForm::acSearchExecute(QObject* /*Sender*/)
{
    const std::string keyword = services_.codePage.fromUtf16(cmbKeyword->currentText());
    if (isBlank(keyword))
        return;
    SearchText = keyword;
    PageIndex = 0;
    cmbKeyword->setEditText(QString());
    RunSearch();
}

void TMainForm::RunSearch()
{
    BusyCursorScope busy;
    LoadResultPage(queryAddress(services_.endpoints.feedEndpoint, SearchText, PageIndex));
}

void TMainForm::LoadResultPage(const std::string& Address)
{
    ResultDocument document;
    ShownVideos videos;
    HTTP->setReferer(services_.endpoints.webEndpoint);
    std::string body = HTTP->getVerbatim(Address);
    if (body.empty())
        throw std::runtime_error("The video service sent an empty answer");
    XMLDocument1->setXml(std::move(body));
    XMLDocument1->activate();
    {
        // The document is deactivated on every path once it has been activated.
        const auto active = qScopeGuard([this] { XMLDocument1->deactivate(); });
        walkFeed(XMLDocument1->documentElement(), services_.codePage, [&](const VideoEntry& entry) {
            document.addEntry(entry);
            videos.add(entry);
        });
    }
    document.finish();
    // The viewer asks for its pictures one by one; they are all asked for at once beforehand,
    // so that the page costs one round trip for its pictures instead of one for each.
    // Answers not taken by the viewer's load are dropped on every path.
    const auto prefetched = qScopeGuard([this] { HTTP->forgetPrefetched(); });
    prefetchPictures(document.lines());
    YouTubeViewer->loadFromLines(document.lines(), std::string());
    shownVideos_ = std::move(videos);
    YouTubeViewer->setLinkNames(document.linkNames());
}

void TMainForm::prefetchPictures(const std::vector<std::string>& lines)
{
    std::vector<std::string> addresses;
    for (std::string& name : YouTubeViewer->pictureRequests(lines))
        if (!isStoredPicture(name))
            addresses.push_back(std::move(name));
    HTTP->setReferer(services_.endpoints.webEndpoint);
    HTTP->prefetch(addresses);
}

void TMainForm::PlaylistImageRequest(HtmlViewer* /*Sender*/, const std::string& SRC,
                                     std::string& Stream)
{
    Stream.clear();
    if (isStoredPicture(SRC)) {
        Stream = PictureContainer1->bytes(SRC);
        return;
    }
    try {
        HTTP->setReferer(services_.endpoints.webEndpoint);
        HTTP->getEscapedOrPrefetched(SRC, Stream);
    } catch (const HttpAbandoned&) {
        // The search itself was given up (Escape, or the window closing): the viewer's load
        // ends here and the list on view stays.
        throw;
    } catch (const std::exception&) {
        // A picture that cannot be had shows as the viewer's missing-picture box.
    }
}

void TMainForm::YouTubeViewerHotSpotClick(HtmlViewer* /*Sender*/, const std::string& SRC,
                                          bool& Handled)
{
    Handled = true;
    const QString id = linkIdAttribute(YouTubeViewer->linkAttributes());
    if (id == u"player") {
        const std::string videoId = videoIdForAddress(videoIdFromLink(SRC));
        rememberChosenVideo(SRC);
        const std::string address =
            services_.endpoints.webEndpoint + "/v/" + videoId + "&autoplay=1";
        playInNewFlashPlayer(services_.codePage.toUtf16(address));
    } else if (id == u"browser") {
        services_.openInBrowser(services_.codePage.toUtf16(SRC));
    } else if (id == u"next") {
        ++PageIndex;
        RunSearch();
    }
}

void TMainForm::playInNewFlashPlayer(const QString& address)
{
    const int parkState = FlashPlayer->tag();
    FlashPlayer.reset();
    FlashPlayer = services_.createFlashPlayer();
    setUpFlashPlayer();
    FlashPlayer->loadMovie(0, address);
    // A bare video file brings no controls of its own: the pane gives it ours.
    FlashPlayer->enableUserControls();
    FlashPlayer->setTag(parkState);
}

void TMainForm::FlashPlayerDragDrop(quorlin::FlashPlayer* /*Sender*/, const MovieDrop& Drop)
{
    const OpenedMovie movie = movieDropped(Drop);
    if (!movie.refusal.isEmpty()) {
        FlashPlayer->showMessage(movie.refusal);
        return;
    }
    playOpenedMovie(movie.address, movie.title);
}

void TMainForm::MediaControlsOpenUri(const QString& Uri, QString& Refusal)
{
    const OpenedMovie movie = movieAt(QUrl(Uri));
    Refusal = movie.refusal;
    if (!Refusal.isEmpty())
        return;
    // The pane plays only while its page shows; turning there parks and pauses as the user's
    // own change of page does.
    for (int page = 0; page < OfficePager->pageCount(); ++page)
        if (OfficePager->page(page) == tabYouTube)
            OfficePager->changeActivePage(page);
    playOpenedMovie(movie.address, movie.title);
}

// The desktop shows it by its file's name, or the address's last segment.
void TMainForm::playOpenedMovie(const QString& address, const QString& title)
{
    chosenVideo_ = TrackLabel{title, QString()};
    playInNewFlashPlayer(address);
}

} // namespace quorlin
