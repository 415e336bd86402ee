#pragma once

#include "theme/TTMSStyle.h"

#include <array>

namespace quorlin {

// The Config page's theme group, row by row: the row's text and the theme it stands for. Rows
// are not theme ordinals ("Office 2007 Silver" is the seventh row but the tenth theme), so the
// two are kept side by side here and nowhere else.
struct ThemeRow
{
    const char* caption;
    TTMSStyle style;
};

inline constexpr std::array<ThemeRow, 9> ThemeRows = {{
    {"Office 2003 Blue", TTMSStyle::tsOffice2003Blue},
    {"Office 2003 Silver", TTMSStyle::tsOffice2003Silver},
    {"Office 2003 Olive", TTMSStyle::tsOffice2003Olive},
    {"Office 2003 Classic", TTMSStyle::tsOffice2003Classic},
    {"Office 2007 Luna", TTMSStyle::tsOffice2007Luna},
    {"Office 2007 Obsidian", TTMSStyle::tsOffice2007Obsidian},
    {"Office 2007 Silver", TTMSStyle::tsOffice2007Silver},
    {"Windows XP", TTMSStyle::tsWindowsXP},
    {"Whidbey", TTMSStyle::tsWhidbey},
}};

} // namespace quorlin
