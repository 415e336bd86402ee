#pragma once

namespace quorlin {

class OfficePager;

// Lets assistive tools (screen readers, through the platform's accessibility bridge) see this
// library's widgets as what they are: the pager's tab row as a page tab list whose tabs are the
// pages with a visible tab (the shown one selected, a press asks for it), a radio group as a
// group named by its caption with radio buttons in it, and a top-level form as a window. Qt keeps
// an interface once it has been asked for, so this runs before the first such widget is made.
// Safe to call more than once.
void installWidgetsAccessibility();

// Tells assistive tools that the pager's shown page moved away from previousIndex, or (with
// previousIndex equal to the shown page) that its row of tabs changed.
void announcePageTabs(OfficePager& pager, int previousIndex);

} // namespace quorlin
