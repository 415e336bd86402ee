#pragma once

#include "MainFormServices.h"
#include "SessionPlayer.h"
#include "opticaldrives/OpticalDrives.h"
#include "search/ShownVideos.h"
#include "theme/WidgetStyler.h"

#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AdvAppStyler;
class AdvFormStyler;
class AdvOfficeTabSetOfficeStyler;
class AdvPanel;
class AdvToolBarOfficeStyler;
class CaptionStrip;
class GlowButton;
class HtmlViewer;
class MediaSession;
class OfficeComboBox;
class OfficePage;
class OfficePager;
class OfficeRadioGroup;
class PictureContainer;
class PopupMenu;
class QLabel;
class TPlayerFrame;
class TrayIcon;
class VideoSourceGroup;

// The side bar: the one window of the program, owning every control, component and piece of
// state. Its handlers are bound to the events of its controls; each handler's body lives in
// the source file of its subsystem (search, disc, pages, settings, life cycle).
class TMainForm : public QWidget
{
    Q_OBJECT
  public:
    explicit TMainForm(MainFormServices services, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The window's start as the program does it: the create handler (an error shows the error
    // box), the first-paint trace for the benchmarks, then show, which runs the show handler
    // before the first paint.
    void start();

    // Window life cycle.
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender);
    void ToolPagerMinButtonClick(QObject* Sender);
    void BrowserNewWindow2(WebPage* ASender, bool& Cancel);
    void BrowserNewWindow3(WebPage* ASender, bool& Cancel, std::uint32_t dwFlags,
                           const QString& bstrUrlContext, const QString& bstrUrl);

    // Video search.
    void cmbKeywordKeyPress(QObject* Sender, char& Key);
    void acSearchExecute(QObject* Sender);
    void RunSearch();
    void LoadResultPage(const std::string& Address);
    void PlaylistImageRequest(HtmlViewer* Sender, const std::string& SRC, std::string& Stream);
    void YouTubeViewerHotSpotClick(HtmlViewer* Sender, const std::string& SRC, bool& Handled);
    // A file or an http(s) address dropped on the video pane plays there as a chosen video
    // does; anything else is refused with a message in the pane.
    void FlashPlayerDragDrop(::FlashPlayer* Sender, const MovieDrop& Drop);
    // The desktop's media controls ask to open Uri: as a drop of it. Refusal: why it was not
    // taken, empty when it plays.
    void MediaControlsOpenUri(const QString& Uri, QString& Refusal);

    // Page switching and the disc.
    void PagerChanging(::OfficePager* Sender, int FromPage, int ToPage, bool& AllowChange);
    void PagerChange(::OfficePager* Sender);
    void StartOrResumeDisc();
    void PauseDisc();

    // Settings and appearance.
    void rbgThemeChange(QObject* Sender);
    void rbgPositionChange(QObject* Sender);

    // Runs an event handler of this window; an error that escapes it shows the error box.
    void handleEvent(const std::function<void()>& handler);

    // What the desktop sees of the players: its media controls speak for the one the user
    // started last; the screen stays on while one plays.
    MediaSession& mediaSession() { return *mediaSession_; }

    // Components, in the order the window declares them. Widgets are owned by their Qt parent,
    // everything else by the window through std::unique_ptr.
    std::unique_ptr<HttpClient> HTTP;
    QLabel* Image1 = nullptr;
    QLabel* Label3 = nullptr;
    std::unique_ptr<XmlDocument> XMLDocument1;
    std::unique_ptr<AdvAppStyler> AppStyler;
    std::unique_ptr<AdvFormStyler> FormStyler;
    std::unique_ptr<AdvToolBarOfficeStyler> ToolbarStyler;
    std::unique_ptr<AdvMenuOfficeStyler> OfficeStyler;
    std::unique_ptr<AdvPanelStyler> AdvPanelStyler1;
    std::unique_ptr<AdvToolBarOfficeStyler> AdvToolBarOfficeStyler1;
    PopupMenu* AdvPopupMenu1 = nullptr;
    std::unique_ptr<AdvMenuOfficeStyler> LettersMenu;
    ::OfficePager* OfficePager = nullptr;
    OfficePage* tabDVD = nullptr;
    OfficePage* tabYouTube = nullptr;
    OfficePage* tabConfig = nullptr;
    OfficeRadioGroup* rbgTheme = nullptr;
    OfficeRadioGroup* rbgPosition = nullptr;
    VideoSourceGroup* grpVideoSource = nullptr; // only with the player's own feed bridge
    std::unique_ptr<AdvOfficePagerOfficeStyler> AdvOfficePagerOfficeStyler1;
    std::unique_ptr<AdvOfficeTabSetOfficeStyler> AdvOfficeTabSetOfficeStyler1;
    std::unique_ptr<AdvMenuOfficeStyler> PagesMenu;
    AdvPanel* pnlYouTubeResults = nullptr;
    AdvPanel* pnlYouTubeVideo = nullptr;
    AdvPanel* pnlYouTubeKeyword = nullptr;
    GlowButton* btnSearch = nullptr;
    CaptionStrip* ToolPager = nullptr;
    OfficeComboBox* cmbKeyword = nullptr;
    std::unique_ptr<::AppBar> AppBar;
    std::unique_ptr<::PictureContainer> PictureContainer1;
    DriveLetters DriveLetterTable;
    std::unique_ptr<OpticalDrives> DVD;
    std::unique_ptr<WebPage> Browser;
    HtmlViewer* YouTubeViewer = nullptr;
    std::unique_ptr<::FlashPlayer> FlashPlayer;
    TPlayerFrame* DVDFrame = nullptr;

    // The current search.
    std::string SearchText;
    std::int32_t PageIndex = 0;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void loadComponents();
    void createCaptionStrip();
    void createPager();
    void createDvdPage();
    void createBrowser();
    void createSearchPage();
    void bindSearchPageEvents();
    void createConfigPage();
    void bindConfigPageEvents();
    void createStylers();
    void registerThemedComponents();
    void bindEvents();
    void bindFrameEvents();

    void prefetchPictures(const std::vector<std::string>& lines);
    void setUpFlashPlayer();
    // The current movie control replaced by a new one playing address with the user's
    // controls; the park state stays the pane's.
    void playInNewFlashPlayer(const QString& address);
    // What a drop or the desktop asked to play, once taken: its address and its title.
    void playOpenedMovie(const QString& address, const QString& title);
    void loadPlaceholderMovie();
    void showInitialDocument();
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
    std::unique_ptr<SessionPlayer> paneSession_;
    std::unique_ptr<SessionPlayer> discSession_;
    std::unique_ptr<MediaSession> mediaSession_;
    std::unique_ptr<ScreenSaverInhibitor> screenSaver_;
    std::unique_ptr<TrayIcon> tray_; // the way back to a minimized bar where taskbars list none
    std::unique_ptr<MediaControls> mediaControls_;
};
