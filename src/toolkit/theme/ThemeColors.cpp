/*
 * Defines the built-in themes and looks them up by style. Each theme is written as a compact
 * palette of 0xRRGGBB numbers, which expand turns into the colour groups the stylers read. The
 * full sets are built once during static initialization, and themeColors then returns references
 * to them, so a lookup copies nothing.
 */
#include "theme/ThemeColors.h"

#include <stdexcept>

namespace quorlin {

namespace {

// Splits 0xRRGGBB into its channels: 0x15428B gives 21, 66 and 139. The top part is not masked, so
// v must not exceed 0xFFFFFF.
QColor rgb(unsigned v)
{
    return QColor::fromRgb(v >> 16, (v >> 8) & 0xFF, v & 0xFF);
}

// The few colours from which a theme's full set follows.
struct Palette
{
    // The themes fill these 32 values by position, so the order here is the order of every table
    // below. Inserting or moving a member shifts the colours of all themes without a compile
    // error, and a value left off the end becomes 0, which is black.
    unsigned captionFrom, captionTo, captionText;
    unsigned rowFrom, rowTo, tab, tabSelected, tabHot, tabText, tabTextSelected;
    unsigned border, page;
    unsigned panelFrom, panelTo, panelMirrorFrom, panelMirrorTo, panelBorder, panelFont;
    unsigned buttonFrom, buttonTo, hotFrom, hotTo, downFrom, downTo, buttonBorder, buttonText;
    unsigned comboBorder, comboBack, text;
    unsigned menuBack, menuHighlight, menuBorder;
};

// Fills the look structs by position too, so each list must follow the member order of its struct.
// The one text colour serves the combo box and both text entries of the menu.
ThemeColors expand(const Palette& p)
{
    ThemeColors c;
    c.caption = {rgb(p.captionFrom), rgb(p.captionTo)};
    c.captionTextColor = rgb(p.captionText);
    c.pager = {rgb(p.rowFrom),         rgb(p.rowTo),  rgb(p.tab),
               rgb(p.tabSelected),     rgb(p.tabHot), rgb(p.tabText),
               rgb(p.tabTextSelected), rgb(p.border), rgb(p.page)};
    c.panel = {rgb(p.panelFrom),     rgb(p.panelTo),     rgb(p.panelMirrorFrom),
               rgb(p.panelMirrorTo), rgb(p.panelBorder), rgb(p.panelFont)};
    c.button = {rgb(p.buttonFrom), rgb(p.buttonTo), rgb(p.hotFrom),      rgb(p.hotTo),
                rgb(p.downFrom),   rgb(p.downTo),   rgb(p.buttonBorder), rgb(p.buttonText)};
    c.combo = {rgb(p.comboBorder), rgb(p.comboBack), rgb(p.text)};
    c.menu = {rgb(p.menuBack), rgb(p.menuHighlight), rgb(p.text), rgb(p.text), rgb(p.menuBorder)};
    return c;
}

// Office's hot and pressed oranges, shared by most themes.
constexpr unsigned Hot1 = 0xFFF4CC, Hot2 = 0xFFD58C, Down1 = 0xFEB456, Down2 = 0xFDEB9F;

// The row comments here show how the values group; the later tables use the same order, packed
// eight to a row.
const ThemeColors office2003Blue = expand(
    {0xDDECFE, 0x81A9E2, 0x15428B,                                                   // caption
     0xC4DAFA, 0x9EBEF5, 0xD6E6FB, 0xFFFFFF, 0xFFE7A2, 0x15428B, 0x000000,           // tabs
     0x3B619C, 0xF6F9FE,                                                             // page
     0xE3EFFF, 0xAFD2FF, 0xAFD2FF, 0xDDECFE, 0x6593CF, 0x15428B,                     // panel
     0xE3EFFF, 0x99BDF0, Hot1,     Hot2,     Down1,    Down2,    0x6593CF, 0x000000, // button
     0x7F9DB9, 0xFFFFFF, 0x000000,                                                   // combo, text
     0xF6F6F6, 0xFFEEC2, 0x002D96});                                                 // menu

// The panel's mirror pair is its main pair reversed, 0xF3F3F7 to 0xD7D7E5 and back, so the two
// gradients meet in the same colour.
const ThemeColors office2003Silver =
    expand({0xF3F3F7, 0xBBBBCF, 0x3D3D5B, 0xE8E8EE, 0xC4C4D3, 0xEEEEF3, 0xFFFFFF, 0xFFE7A2,
            0x3D3D5B, 0x000000, 0x7C7C94, 0xFAFAFC, 0xF3F3F7, 0xD7D7E5, 0xD7D7E5, 0xF3F3F7,
            0x9A9AB0, 0x3D3D5B, 0xF9F9FB, 0xC6C6D6, Hot1,     Hot2,     Down1,    Down2,
            0x7C7C94, 0x000000, 0x9A9AB0, 0xFFFFFF, 0x000000, 0xFAFAFA, 0xFFEEC2, 0x75758C});

// One green, 0x758D5E, outlines the page, the buttons and the menu.
const ThemeColors office2003Olive =
    expand({0xF4F7DE, 0xB7C691, 0x3F5D1E, 0xE8EDCA, 0xB2C28A, 0xF0F3DC, 0xFFFFFF, 0xFFE7A2,
            0x3F5D1E, 0x000000, 0x758D5E, 0xFAFBF2, 0xF4F7DE, 0xD4DEB2, 0xD4DEB2, 0xF4F7DE,
            0x8CA46E, 0x3F5D1E, 0xF6F9E4, 0xB9C995, Hot1,     Hot2,     Down1,    Down2,
            0x758D5E, 0x000000, 0x8CA46E, 0xFFFFFF, 0x000000, 0xF4F4EE, 0xFFEEC2, 0x758D5E});

// Does not use the shared oranges: hot and pressed buttons have equal start and end values,
// 0xC1D2EE and 0x98B5E2, which gives flat blue fills instead of gradients.
const ThemeColors office2003Classic =
    expand({0xF7F6F3, 0xD4D0C8, 0x000000, 0xE4E2DC, 0xD4D0C8, 0xD4D0C8, 0xFFFFFF, 0xC1D2EE,
            0x000000, 0x000080, 0x808080, 0xF7F6F3, 0xF7F6F3, 0xE4E2DC, 0xE4E2DC, 0xF7F6F3,
            0x808080, 0x000000, 0xFFFFFF, 0xD4D0C8, 0xC1D2EE, 0xC1D2EE, 0x98B5E2, 0x98B5E2,
            0x404040, 0x000000, 0x808080, 0xFFFFFF, 0x000000, 0xF9F8F7, 0xC1D2EE, 0x666666});

// The dark blue 0x15428B is used for every text colour in this theme, so changing it means
// changing all its occurrences.
const ThemeColors office2007Luna =
    expand({0xE3EFFF, 0xB7D3FA, 0x15428B, 0xDBE8F9, 0xC2D9F7, 0xE7F0FC, 0xFFFFFF, 0xFFE9A8,
            0x15428B, 0x15428B, 0x8DB2E3, 0xF4F8FE, 0xE3EFFF, 0xC5DBF7, 0xB9D1F3, 0xE5F0FE,
            0x8DB2E3, 0x15428B, 0xE9F1FC, 0xC3D9F6, Hot1,     Hot2,     Down1,    Down2,
            0x8DB2E3, 0x15428B, 0xABC1DE, 0xFFFFFF, 0x15428B, 0xFAFAFA, 0xFFE7A2, 0x9AB8E4});

// The design look: the tool-bar styler's page border 11841710 and white tab text.
const ThemeColors office2007Obsidian =
    expand({0x535353, 0x2B2B2B, 0xFFFFFF, 0x535353, 0x353535, 0x6A6A6A, 0xE6E9ED, 0x8E8E8E,
            0xFFFFFF, 0x000000, 0xAEB0B4, 0xE6E9ED, 0xE6E9ED, 0xC9CDD2, 0xBEC3C9, 0xD8DCE0,
            0x8B8F95, 0x000000, 0x6F6F6F, 0x3C3C3C, Hot1,     Hot2,     Down1,    Down2,
            0x474747, 0xFFFFFF, 0x707070, 0xF2F2F2, 0x000000, 0xFAFAFA, 0xFFE6A0, 0x656565});

// Caption, unselected tabs and panel share the grey text 0x4C535C, while buttons, combo boxes and
// menus use the darker 0x333333.
const ThemeColors office2007Silver =
    expand({0xF8F8F9, 0xD6D8DE, 0x4C535C, 0xF2F3F5, 0xDDDFE4, 0xF5F6F7, 0xFFFFFF, 0xFFE9A8,
            0x4C535C, 0x000000, 0xA5ACB5, 0xFDFDFD, 0xF8F8F9, 0xE4E6EA, 0xDBDEE2, 0xF8F8F9,
            0xA5ACB5, 0x4C535C, 0xF9F9FA, 0xD9DCE1, Hot1,     Hot2,     Down1,    Down2,
            0xB6BAC1, 0x333333, 0xB6BAC1, 0xFFFFFF, 0x333333, 0xFCFCFC, 0xFFE9A8, 0xA5ACB5});

// Has button states of its own: an orange gradient when hot, and a grey one, 0xE5E4DE to 0xD6D0C5,
// when pressed.
const ThemeColors windowsXP =
    expand({0x3D95FF, 0x0054E3, 0xFFFFFF, 0xF3F2EA, 0xE2DFCF, 0xF7F6F0, 0xFFFFFF, 0xFFC83C,
            0x000000, 0x000080, 0x919B9C, 0xFCFCFE, 0xF7F6F0, 0xECE9D8, 0xECE9D8, 0xF7F6F0,
            0x7F9DB9, 0x000000, 0xFFFFFF, 0xECEBE6, 0xFFF0CF, 0xF8B330, 0xE5E4DE, 0xD6D0C5,
            0x003C74, 0x000000, 0x7F9DB9, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x316AC5, 0xACA899});

// Takes the flat blue hot and pressed fills of the classic theme, with a stronger blue, 0x316AC5,
// as the button border.
const ThemeColors whidbey =
    expand({0xF5F4EF, 0xC1BFB1, 0x000000, 0xEEEDE5, 0xD8D5C5, 0xF3F2EC, 0xFCFCFB, 0xE0E2EB,
            0x444444, 0x000000, 0x9D9D92, 0xFCFCF9, 0xF5F4EF, 0xE4E2D5, 0xE4E2D5, 0xF5F4EF,
            0xA7A696, 0x333333, 0xFAFAF8, 0xDBD8CA, 0xC1D2EE, 0xC1D2EE, 0x98B5E2, 0x98B5E2,
            0x316AC5, 0x000000, 0xA7A696, 0xFFFFFF, 0x000000, 0xFCFCF9, 0xC1D2EE, 0x8A867A});

} // namespace

// The reference stays valid until the program's static objects are destroyed, so callers may hold
// it.
const ThemeColors& themeColors(TTMSStyle style)
{
    // There is no default label, so compilers that check enum switches can warn when a new style
    // is added without a colour set.
    switch (style) {
    case TTMSStyle::tsOffice2003Blue:
        return office2003Blue;
    case TTMSStyle::tsOffice2003Silver:
        return office2003Silver;
    case TTMSStyle::tsOffice2003Olive:
        return office2003Olive;
    case TTMSStyle::tsOffice2003Classic:
        return office2003Classic;
    case TTMSStyle::tsOffice2007Luna:
        return office2007Luna;
    case TTMSStyle::tsOffice2007Obsidian:
        return office2007Obsidian;
    case TTMSStyle::tsWindowsXP:
        return windowsXP;
    case TTMSStyle::tsWhidbey:
        return whidbey;
    case TTMSStyle::tsOffice2007Silver:
        return office2007Silver;
    case TTMSStyle::tsCustom:
        break;
    }
    // Reached for tsCustom and for any value outside the enumeration. AdvFormStyler does not pass
    // tsCustom to its registered callbacks, so a change to that style does not end here through
    // them.
    throw std::invalid_argument("the custom style has no colour set of its own");
}

} // namespace quorlin
