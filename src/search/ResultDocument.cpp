/*
 * Assembles the result page as a list of HTML lines, with a second list of link names beside it.
 * The constructor puts in the head, addEntry appends one line and two names, and finish closes the
 * table and adds the last link. The calls must come in that order, with finish once at the end,
 * because everything is simply appended and the order is not checked.
 */
#include "search/ResultDocument.h"

#include "bytetext/ByteText.h"

namespace quorlin {

namespace {

const char* const headLines[] = {
    "<html>",
    "<head>",
    "<style type=\"text/css\">",
    "body {margin-left: 0px;\tmargin-top: 0px;margin-right: 0x;\tmargin-bottom: 0px;}",
    "DIV a:link {",
    "color: white;",
    "}",
    "DIV a:visited {",
    "color: white;",
    "}",
    "DIV a:hover {",
    "color: white;",
    "}",
    "body{",
    "background-image: url('background');",
    "background-repeat: no-repeat;",
    "background-attachment: fixed",
    "}",
    "</style>",
    "</head>",
    "<body><table>",
};

const char* const closingLines[] = {
    "<tr><td colspan=\"3\" align=\"center\"><b><a href=\"next\" id=\"next\">Next "
    "result</a></b></td></tr>",
    "</table>",
    "</HTML>",
};

const char* const PlayerLinkName = "Player: ";
const char* const BrowserLinkName = "Browser: ";
const char* const NextLinkName = "Next result";

} // namespace

std::string htmlText(std::string_view value)
{
    return bytetext::escapedMarkup(value);
}

DocumentLines initialDocument()
{
    return {"<body background=\"background\" style=\"background-attachment : fixed;\">"};
}

ResultDocument::ResultDocument() : lines_(std::begin(headLines), std::end(headLines)) {}

void ResultDocument::addEntry(const VideoEntry& entry)
{
    lines_.push_back(entryLine(entry));
    // Same order as the links in entryLine, Player before Browser. The title goes in unescaped, as
    // a name is plain text rather than markup.
    linkNames_.push_back(PlayerLinkName + entry.Title);
    linkNames_.push_back(BrowserLinkName + entry.Title);
}

void ResultDocument::finish()
{
    lines_.insert(lines_.end(), std::begin(closingLines), std::end(closingLines));
    linkNames_.push_back(NextLinkName);
}

std::string ResultDocument::entryLine(const VideoEntry& entry)
{
    // Escaped once for both links, which carry the same address and differ only in their id and
    // text. The value lands inside double-quoted attributes, where a bare quote would end the
    // attribute early.
    const std::string playerUrl = htmlText(entry.PlayerUrl);
    std::string line =
        "<tr><td align=\"left\" valign=\"top\" rowspan=\"2\"><img border=\"1\" src=\"";
    line += htmlText(entry.ThumbnailUrl);
    line +=
        "\" width=\"70\"></td><td valign=\"top\"><img src=\"arrow\"></td><td valign=\"top\"><b>";
    line += htmlText(entry.Title);
    line += "</b></td></tr><tr><td colspan=\"2\">Open In : <b><a href=\"";
    line += playerUrl;
    line += "\" id=\"player\">Player</a> | <a href=\"";
    line += playerUrl;
    line += "\" id=\"browser\">Browser</a></b></td></tr>";
    return line;
}

} // namespace quorlin
