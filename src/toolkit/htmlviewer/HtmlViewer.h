#pragma once

#include "codepage/CodePage.h"

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quorlin {

// A small HTML viewer with the contract the result list relies on: a document loaded from
// 8-bit lines is laid out at once, every picture it names is asked for synchronously during the
// load, decoded pictures are cached by name, and link clicks are reported with the clicked
// link's attribute list. The links can be reached by keyboard (Tab, Shift+Tab; Return or Space
// clicks) and by assistive tools.
// Its name comes from the Windows design: see docs/glossary.md.
class HtmlViewer : public QWidget
{
    Q_OBJECT
  public:
    // Stream is empty on entry; the handler appends the picture's bytes (nothing when the
    // picture is not to be had).
    using ImageRequest =
        std::function<void(HtmlViewer* sender, const std::string& src, std::string& stream)>;
    // Handled is false on entry; left false, the viewer follows the link itself.
    using HotSpotClick =
        std::function<void(HtmlViewer* sender, const std::string& src, bool& handled)>;

    explicit HtmlViewer(const CodePage& codePage, QWidget* parent = nullptr);
    ~HtmlViewer() override;

    // Joins the lines with CR LF and shows the text as the new document, from its top. An
    // exception from the image request handler ends the load: the document on view stays.
    void loadFromLines(const std::vector<std::string>& lines, const std::string& referenceName);

    // The pictures that loading these lines now would ask the image request handler for, in the
    // order it would ask: each name not in the cache, once (a later use of a name that gave a
    // picture finds it cached). A name that gives nothing is asked for again at its next use.
    std::vector<std::string> pictureRequests(const std::vector<std::string>& lines) const;

    void setOnImageRequest(ImageRequest handler);
    void setOnHotSpotClick(HotSpotClick handler);

    // Names that assistive tools give the links of the document on view, by link index in
    // document order; a link without one is named by its text. A new document drops them.
    void setLinkNames(const std::vector<std::string>& names);

    // One "NAME=value" line per attribute of the last clicked link, in document order.
    QStringList linkAttributes() const;

    // Display settings. The defaults are neutral: the platform's font and colours, underlined
    // links, selectable text, a frame, scroll bars as needed; a picture cache of 5 loads (and of
    // MaxCachedPictureBytes at most).
    void setDefFontName(const QString& name);
    void setDefFontSize(int points);
    void setDefFontColor(const QColor& color);
    void setDefHotSpotColor(const QColor& color); // also visited and hover links
    void setDefBackground(const QColor& color);   // where the document has no background
    void setNoLinkUnderline(bool on);
    void setNoSelect(bool on);
    void setVerticalScrollBarOnly(bool on);
    void setBorderless(bool on);
    void setImageCacheCount(int count);

    // For tests and benchmarks: the plain text of the current document, whether a named
    // picture is in the cache and the bytes of the decoded pictures the cache holds.
    QString documentText() const;
    bool isCached(const std::string& name) const;
    qsizetype cachedPictureBytes() const;
    // Simulates the left click on the index-th link of the document (0-based).
    void clickLink(int index);

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace quorlin
