#pragma once

#include <string>
#include <vector>

// The documents the result list writes, in their real shape, for feeding the viewer.
namespace result_documents {

struct Entry
{
    std::string thumbnailUrl;
    std::string title;
    std::string playerUrl;
};

inline std::string htmlText(const std::string& value)
{
    std::string out;
    for (char c : value) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

inline std::vector<std::string> initialDocument()
{
    return {R"(<body background="background" style="background-attachment : fixed;">)"};
}

inline std::vector<std::string> resultDocument(const std::vector<Entry>& entries)
{
    std::vector<std::string> lines{
        "<html>",
        "<head>",
        R"(<style type="text/css">)",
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
        "<body><table>"};
    for (const Entry& entry : entries)
        lines.push_back(
            R"(<tr><td align="left" valign="top" rowspan="2"><img border="1" src=")" +
            htmlText(entry.thumbnailUrl) +
            R"(" width="70"></td><td valign="top"><img src="arrow"></td><td valign="top"><b>)" +
            htmlText(entry.title) + R"(</b></td></tr><tr><td colspan="2">Open In : <b><a href=")" +
            htmlText(entry.playerUrl) + R"(" id="player">Player</a> | <a href=")" +
            htmlText(entry.playerUrl) + R"(" id="browser">Browser</a></b></td></tr>)");
    lines.push_back(
        R"(<tr><td colspan="3" align="center"><b><a href="next" id="next">Next result</a></b></td></tr>)");
    lines.push_back("</table>");
    lines.push_back("</HTML>");
    return lines;
}

} // namespace result_documents
