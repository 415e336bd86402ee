#pragma once

#include "theme/Styleable.h"

#include <QColor>
#include <QPointer>

namespace quorlin {

class CaptionStrip;

// Colours of the caption strip (tool-bar pager). A theme sets the page and tab colours and the
// caption background, never PagerCaption.TextColor: that one the owner copies when it wants.
class AdvToolBarOfficeStyler : public Styleable
{
  public:
    struct PageAppearanceColors
    {
        QColor BorderColor;
        QColor Color;
    };
    struct TabAppearanceColors
    {
        QColor TextColor;
        QColor TextColorSelected;
        QColor Color;
        QColor ColorSelected;
        QColor ColorHot;
    };
    struct PagerCaptionColors
    {
        QColor TextColor; // caption text and button glyphs
        QColor Color;
        QColor ColorTo;
    };

    // Starts in the design look: Office 2007 Obsidian, page border 11841710, tab text clWhite,
    // caption text clBlack.
    AdvToolBarOfficeStyler();

    TTMSStyle style() const { return style_; }
    void applyTheme(TTMSStyle style) override;

    const PageAppearanceColors& PageAppearance() const { return page_; }
    const TabAppearanceColors& TabAppearance() const { return tab_; }
    const PagerCaptionColors& PagerCaption() const { return caption_; }
    void setPagerCaptionTextColor(const QColor& color);

    // The strip this styler colours (none for a styler attached to nothing).
    void attach(CaptionStrip* strip);

  private:
    void restyleStrip();

    TTMSStyle style_ = TTMSStyle::tsOffice2007Obsidian;
    PageAppearanceColors page_;
    TabAppearanceColors tab_;
    PagerCaptionColors caption_;
    QPointer<CaptionStrip> strip_;
};

} // namespace quorlin
