/*
 * Lays out and paints a caption strip: a vertical gradient, a left-aligned caption and three glyph
 * buttons at the right. The strip carries out no command itself. Button clicks and menu picks go
 * out as signals, so minimize and close each reach the owner by one signal whichever way they were
 * chosen. Setters store a value and schedule a repaint; the text colour is also pushed into the
 * buttons, which paint themselves.
 */
#include "widgets/CaptionStrip.h"

#include "widgets/CaptionButton.h"

#include <QContextMenuEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>

namespace quorlin {

namespace {
constexpr char MinimizeText[] = "Minimize";
constexpr char MaximizeText[] = "Maximize";
constexpr char CloseText[] = "Close";
constexpr char MoveText[] = "Move";
} // namespace

CaptionStrip::CaptionStrip(const QString& name, QWidget* parent)
    : QWidget(parent),
      textColor_(Qt::black), look_{QColor(0x53, 0x53, 0x53), QColor(0x2b, 0x2b, 0x2b)},
      minimize_(new CaptionButton(CaptionButton::Glyph::Minimize, this)),
      maximize_(new CaptionButton(CaptionButton::Glyph::Maximize, this)),
      close_(new CaptionButton(CaptionButton::Glyph::Close, this)), systemMenu_(new QMenu(this))
{
    setObjectName(name);
    resize(width(), StripHeight);
    setFixedHeight(StripHeight);
    // Its clicked signal is connected to nothing here; being disabled, it also shows no hover
    // tint.
    maximize_->setEnabled(false);
    minimize_->setToolTip(QLatin1String(MinimizeText));
    close_->setToolTip(QLatin1String(CloseText));
    // Glyphs alone: without a name a screen reader says only "push button".
    minimize_->setAccessibleName(QLatin1String(MinimizeText));
    maximize_->setAccessibleName(QLatin1String(MaximizeText));
    close_->setAccessibleName(QLatin1String(CloseText));
    connect(minimize_, &QAbstractButton::clicked, this, &CaptionStrip::minButtonClicked);
    connect(close_, &QAbstractButton::clicked, this, &CaptionStrip::closeClicked);
    connect(systemMenu_->addAction(QLatin1String(MoveText)), &QAction::triggered, this,
            &CaptionStrip::moveRequested);
    connect(systemMenu_->addAction(QLatin1String(MinimizeText)), &QAction::triggered, this,
            &CaptionStrip::minButtonClicked);
    systemMenu_->addSeparator();
    connect(systemMenu_->addAction(QLatin1String(CloseText)), &QAction::triggered, this,
            &CaptionStrip::closeClicked);
    setTextColor(textColor_);
    placeButtons();
}

void CaptionStrip::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void CaptionStrip::setTextColor(const QColor& color)
{
    textColor_ = color;
    for (CaptionButton* b : {minimize_, maximize_, close_})
        b->setGlyphColor(color);
    update();
}

void CaptionStrip::setLook(const CaptionLook& look)
{
    look_ = look;
    update();
}

void CaptionStrip::placeButtons()
{
    // Works leftwards from the right edge, so each position depends on the one before. At width
    // 200 close lands at 200 - 6 - 16 = 178, maximize at 160 and minimize at 142.
    const int closeLeft = width() - CloseRightMargin - CaptionButton::Side;
    const int maximizeLeft = closeLeft - ButtonGap - CaptionButton::Side;
    const int minimizeLeft = maximizeLeft - ButtonGap - CaptionButton::Side;
    close_->move(closeLeft, ButtonTop);
    maximize_->move(maximizeLeft, ButtonTop);
    minimize_->move(minimizeLeft, ButtonTop);
}

void CaptionStrip::resizeEvent(QResizeEvent*)
{
    placeButtons();
}

void CaptionStrip::contextMenuEvent(QContextMenuEvent* event)
{
    // exec blocks until the menu closes, so a picked command's signal is emitted before this call
    // returns.
    systemMenu_->exec(event->globalPos());
}

void CaptionStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, look_.color);
    fill.setColorAt(1, look_.colorTo);
    p.fillRect(rect(), fill);
    if (caption_.isEmpty())
        return;
    p.setPen(textColor_);
    // The caption may run only up to the minimize button, so this relies on placeButtons having
    // run for the current width. At width 200 the area is 142 - 75 = 67 pixels wide, and longer
    // text is clipped there.
    const QRect textArea(CaptionIndent, 0, minimize_->x() - CaptionIndent, height());
    p.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft, caption_);
}

} // namespace quorlin
