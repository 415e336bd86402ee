#include "FloorWindow.h"

#include "SoftwareDrawing.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace quorlin {

namespace {

// The program's window, its web pane and its video pane (src/shell/MainForm.cpp,
// MainFormWebPane.cpp, MainFormSearchPage.cpp).
constexpr int BarWidth = 276;
constexpr int BarHeight = 598;
constexpr int PageHeight = 234;
constexpr int VideoPaneHeight = 229;

QUrl makerPage()
{
    return QUrl(QStringLiteral("http://") + qEnvironmentVariable("QUORLIN_MAKER_HOST") +
                QStringLiteral("/licensing/license3.html"));
}

} // namespace

FloorWindow::FloorWindow()
{
    drawWebPagesInSoftware();
    profile_ = new QWebEngineProfile(); // no storage name: off the record
    page_ = new QWebEnginePage(profile_);
    view_ = new QWebEngineView();
    view_->setPage(page_);
    view_->setFixedHeight(PageHeight);
    connect(page_, &QWebEnginePage::loadFinished, this, [this] { loaded_ = true; });
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->addWidget(view_);
    column_->addStretch();
    resize(BarWidth, BarHeight);
    view_->setUrl(makerPage());
}

FloorWindow::~FloorWindow()
{
    // The engine wants the view and the page gone before their profile.
    delete view_;
    delete page_;
    delete profile_;
}

void FloorWindow::addBelowPage(QWidget* widget)
{
    widget->setFixedHeight(VideoPaneHeight);
    column_->insertWidget(1, widget);
}

} // namespace quorlin
