#pragma once

namespace quorlin {

// Lets assistive tools (screen readers, through the platform's accessibility bridge) reach the
// links of every HtmlTextView: each link is a child of the view with the role of a link, its
// name, its place on the screen, its focus, and a press action that clicks it. Safe to call more
// than once.
void installHtmlTextViewAccessibility();

} // namespace quorlin
