#pragma once

#include <QWidget>

class QVBoxLayout;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

namespace quorlin {

// A window of the bar's size that shows the maker's page at the height the program gives it,
// on a profile made as the program's page makes its own (off the record) and drawn in software as
// the program's page is. The host is QUORLIN_MAKER_HOST, as the program reads it. Make it after
// makeApplication, which sets the web engine up as for the program.
class FloorWindow : public QWidget
{
  public:
    FloorWindow();
    ~FloorWindow() override;

    // Places a widget under the page, where the program's video pane sits.
    void addBelowPage(QWidget* widget);

    // Whether the page has finished loading (successfully or not).
    bool pageLoaded() const { return loaded_; }

  private:
    QWebEngineProfile* profile_;
    QWebEnginePage* page_;
    QWebEngineView* view_;
    QVBoxLayout* column_;
    bool loaded_ = false;
};

} // namespace quorlin
