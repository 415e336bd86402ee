#pragma once

namespace quorlin {

// The style pack's theme enumeration; the ordinals (0 to 9) are fixed.
// Its name comes from the Windows design: see docs/glossary.md.
enum class TTMSStyle {
    tsOffice2003Blue,
    tsOffice2003Silver,
    tsOffice2003Olive,
    tsOffice2003Classic,
    tsOffice2007Luna,
    tsOffice2007Obsidian,
    tsWindowsXP,
    tsWhidbey,
    tsCustom,
    tsOffice2007Silver
};

} // namespace quorlin
