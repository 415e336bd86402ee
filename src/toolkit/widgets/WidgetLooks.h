#pragma once

#include <QColor>

namespace quorlin {

// The colours each themed widget paints with. A styler fills these from a theme; a widget
// starts with its design look.

struct CaptionLook
{
    QColor color;   // strip background, top
    QColor colorTo; // strip background, bottom
};

struct PagerLook
{
    QColor tabRowColor;
    QColor tabRowColorTo;
    QColor tabColor;
    QColor tabColorSelected;
    QColor tabColorHot;
    QColor tabTextColor;
    QColor tabTextColorSelected;
    QColor pageBorderColor;
    QColor pageColor;
};

struct PanelLook
{
    QColor color;
    QColor colorTo;
    QColor colorMirror;
    QColor colorMirrorTo;
    QColor borderColor;
    QColor fontColor;
};

struct ButtonLook
{
    QColor color;
    QColor colorTo;
    QColor colorHot;
    QColor colorHotTo;
    QColor colorDown;
    QColor colorDownTo;
    QColor borderColor;
    QColor textColor;
};

struct ComboLook
{
    QColor borderColor;
    QColor backgroundColor;
    QColor textColor;
};

struct MenuLook
{
    QColor backgroundColor;
    QColor highlightColor;
    QColor textColor;
    QColor highlightTextColor;
    QColor borderColor;
};

} // namespace quorlin
