#pragma once

#include "MainFormServices.h"
#include "mediacontrols/MediaControls.h"
#include "opticaldrives/OpticalDrives.h"
#include "search/ShownVideos.h"
#include "theme/WidgetStyler.h"

#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QLabel;

namespace quorlin {

class AdvAppStyler;
class AdvFormStyler;
class AdvOfficeTabSetOfficeStyler;
class AdvPanel;
class AdvToolBarOfficeStyler;
class CaptionStrip;
class GlowButton;
class HtmlViewer;
class OfficeComboBox;
class OfficePage;
class OfficePager;
class OfficeRadioGroup;
class PictureContainer;
class PopupMenu;
class TPlayerFrame;
class TrayIcon;
class VideoSourceGroup;

// The side bar: the one window of the program, owning every control, component and piece of
// state. Each part of it (the frame, the DVD page, the search page, the Config page, the web
// pane) is made, bound and handled in a source file of its own, MainForm<Part>.cpp; what the
// desktop sees of the players is in MainFormMedia.cpp. Its name, its members' and its
// handlers' come from the Windows design: see docs/glossary.md.
class TMainForm : public QWidget
{
    Q_OBJECT
  public:
    explicit TMainForm(MainFormServices services, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The frame: the window's life cycle and the turning of its pages.
    // The window's start as the program does it: the create handler (an error shows the error
    // box), the first-paint trace for the benchmarks, then show, which runs the show handler
    // before the first paint.
    void start();
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender);
    void ToolPagerMinButtonClick(QObject* Sender);
    void PagerChanging(quorlin::OfficePager* Sender, int FromPage, int ToPage, bool& AllowChange);
    void PagerChange(quorlin::OfficePager* Sender);

    // The web pane: a link on the maker's page asking for a new window (Internet Explorer's
    // events and arguments, see docs/glossary.md).
    void BrowserNewWindow2(WebPage* ASender, bool& Cancel);
    void BrowserNewWindow3(WebPage* ASender, bool& Cancel, std::uint32_t dwFlags,
                           const QString& bstrUrlContext, const QString& bstrUrl);

    // The search page: the keyword, the result list and the video pane.
    void cmbKeywordKeyPress(QObject* Sender, char& Key);
    void acSearchExecute(QObject* Sender);
    void RunSearch();
    void LoadResultPage(const std::string& Address);
    void PlaylistImageRequest(HtmlViewer* Sender, const std::string& SRC, std::string& Stream);
    void YouTubeViewerHotSpotClick(HtmlViewer* Sender, const std::string& SRC, bool& Handled);
    // A file or an http(s) address dropped on the video pane plays there as a chosen video
    // does; anything else is refused with a message in the pane.
    void FlashPlayerDragDrop(quorlin::FlashPlayer* Sender, const MovieDrop& Drop);
    // The desktop's media controls ask to open Uri: as a drop of it. Refusal: why it was not
    // taken, empty when it plays.
    void MediaControlsOpenUri(const QString& Uri, QString& Refusal);

    // The DVD page: what the page switching does to the disc.
    void StartOrResumeDisc();
    void PauseDisc();

    // The Config page: the theme and the screen edge.
    void rbgThemeChange(QObject* Sender);
    void rbgPositionChange(QObject* Sender);

    // Runs an event handler of this window; an error that escapes it shows the error box.
    void handleEvent(const std::function<void()>& handler);

    // Components, part by part. Widgets are owned by their Qt parent, everything else by the
    // window through std::unique_ptr; the owned ones keep the order the form declared them in,
    // so that they are released in its reverse.
    // Shared by the parts: the network, the feed document and the stylers that carry the theme.
    std::unique_ptr<HttpClient> HTTP;
    std::unique_ptr<XmlDocument> XMLDocument1;
    std::unique_ptr<AdvAppStyler> AppStyler;
    std::unique_ptr<AdvFormStyler> FormStyler;
    std::unique_ptr<AdvToolBarOfficeStyler> ToolbarStyler;
    std::unique_ptr<AdvMenuOfficeStyler> OfficeStyler;
    std::unique_ptr<AdvPanelStyler> AdvPanelStyler1;
    std::unique_ptr<AdvToolBarOfficeStyler> AdvToolBarOfficeStyler1;
    std::unique_ptr<AdvMenuOfficeStyler> LettersMenu; // a styler, not a menu: see docs/glossary.md
    std::unique_ptr<AdvOfficePagerOfficeStyler> AdvOfficePagerOfficeStyler1;
    std::unique_ptr<AdvOfficeTabSetOfficeStyler> AdvOfficeTabSetOfficeStyler1;
    std::unique_ptr<AdvMenuOfficeStyler> PagesMenu; // a styler too
    // The frame: the caption strip, the pager with its page-list menu and pages, the docking.
    CaptionStrip* ToolPager = nullptr;
    quorlin::OfficePager* OfficePager = nullptr;
    PopupMenu* AdvPopupMenu1 = nullptr;
    OfficePage* tabDVD = nullptr;
    OfficePage* tabYouTube = nullptr;
    OfficePage* tabConfig = nullptr;
    std::unique_ptr<quorlin::AppBar> AppBar;
    // The window's pictures: the DVD page's filler and the result list's background and arrow.
    std::unique_ptr<quorlin::PictureContainer> PictureContainer1;
    // The DVD page: the drives with the letter table they share with its player, the player
    // frame and the picture beneath it.
    DriveLetters DriveLetterTable;
    std::unique_ptr<OpticalDrives> DVD;
    TPlayerFrame* DVDFrame = nullptr;
    QLabel* Image1 = nullptr;
    // The web pane with the maker's page, beneath whichever page shows.
    std::unique_ptr<WebPage> Browser;
    // The search page: the video pane with its keyword bar, the result list, the current search.
    AdvPanel* pnlYouTubeVideo = nullptr;
    std::unique_ptr<quorlin::FlashPlayer> FlashPlayer;
    AdvPanel* pnlYouTubeKeyword = nullptr;
    QLabel* Label3 = nullptr;
    OfficeComboBox* cmbKeyword = nullptr;
    GlowButton* btnSearch = nullptr;
    AdvPanel* pnlYouTubeResults = nullptr;
    HtmlViewer* YouTubeViewer = nullptr;
    std::string SearchText;
    std::int32_t PageIndex = 0;
    // The Config page: the theme, the screen edge, and the video source.
    OfficeRadioGroup* rbgTheme = nullptr;
    OfficeRadioGroup* rbgPosition = nullptr;
    VideoSourceGroup* grpVideoSource = nullptr; // only with the player's own feed bridge

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void loadComponents();
    void bindEvents();
    // The frame.
    void createStylers();
    void createCaptionStrip();
    void createPager();
    void registerThemedComponents();
    void bindFrameEvents();
    // The web pane.
    void createBrowser();
    // The DVD page.
    void createDvdPage();
    // The search page.
    void createSearchPage();
    void setUpFlashPlayer();
    void bindSearchPageEvents();
    void prefetchPictures(const std::vector<std::string>& lines);
    // The current movie control replaced by a new one playing address with the user's
    // controls; the park state stays the pane's.
    void playInNewFlashPlayer(const QString& address);
    // What a drop or the desktop asked to play, once taken: its address and its title.
    void playOpenedMovie(const QString& address, const QString& title);
    void loadPlaceholderMovie();
    void showInitialDocument();
    // The Config page and its settings file.
    void createConfigPage();
    void bindConfigPageEvents();
    QString settingsFilePath() const;
    QString settingsFileToLoad() const;
    void loadSettings();
    void saveSettings();
    void createMediaSession();
    TrackLabel discLabel();
    void rememberChosenVideo(const std::string& SRC);
    void bringForward();

    MainFormServices services_;
    bool shown_ = false;

    // The desktop's view of the players, made after them and gone before them.
    ShownVideos shownVideos_; // the entries of the result list on view
    TrackLabel chosenVideo_;  // the entry of the last "Player" click
    std::unique_ptr<ScreenSaverInhibitor> screenSaver_;
    std::unique_ptr<QObject> screenKeptOn_; // the watch on the players for screenSaver_
    std::unique_ptr<TrayIcon> tray_; // the way back to a minimized bar where taskbars list none
    std::unique_ptr<MediaControls> mediaControls_;
};

} // namespace quorlin
