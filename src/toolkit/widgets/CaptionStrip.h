#pragma once

#include "widgets/WidgetLooks.h"

#include <QWidget>

class QMenu;

namespace quorlin {

class CaptionButton;

// The window's own 27-pixel caption strip: minimize, a disabled maximize and close glyph
// buttons at the right end, and the window's system menu on a right-click. It cannot drag the
// window; the menu's "Move" only asks the owner to move it.
// Its name comes from the Windows design: see docs/glossary.md.
class CaptionStrip : public QWidget
{
    Q_OBJECT
  public:
    static constexpr int StripHeight = 27;
    static constexpr int CaptionIndent = 75; // Caption.Indent
    static constexpr int ButtonTop = 4;
    static constexpr int CloseRightMargin = 6;
    static constexpr int ButtonGap = 2;

    explicit CaptionStrip(const QString& name, QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    // PagerCaption.TextColor of the strip's styler: caption text and glyphs.
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& color);

    const CaptionLook& look() const { return look_; }
    void setLook(const CaptionLook& look);

    CaptionButton* minimizeButton() const { return minimize_; }
    CaptionButton* maximizeButton() const { return maximize_; }
    CaptionButton* closeButton() const { return close_; }
    QMenu* systemMenu() const { return systemMenu_; }

  signals:
    void closeClicked();
    void minButtonClicked();
    void moveRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void placeButtons();

    QString caption_;
    QColor textColor_;
    CaptionLook look_;
    CaptionButton* minimize_;
    CaptionButton* maximize_;
    CaptionButton* close_;
    QMenu* systemMenu_;
};

} // namespace quorlin
