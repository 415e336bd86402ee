/*
 * Shows HTML in a child text view, with pictures fetched through a caller's handler and cached by
 * name. A load joins the lines, converts them to UTF-16 and has them scanned by
 * prepareViewerDocument, which calls back for each picture: the cache is tried first, then the
 * handler. The finished document is kept, and its images, backdrop and HTML are passed to the
 * view. Clicks come back as link indexes, which are looked up in that same document. Font, colour
 * and underline setters store their value and show the kept document again.
 */
#include "htmlviewer/HtmlViewer.h"

#include "htmlviewer/HtmlTextView.h"
#include "htmlviewer/PictureBoxes.h"
#include "htmlviewer/PictureCache.h"
#include "htmlviewer/ViewerDocument.h"

#include <QScrollBar>
#include <QSet>
#include <QTextDocument>
#include <QVBoxLayout>

namespace quorlin {

namespace {

// The viewer's own defaults are neutral: the platform's font and colours, underlined links. The
// window that holds a viewer sets its design.
struct DisplaySettings
{
    explicit DisplaySettings(const QWidget& viewer)
        : fontName(viewer.font().family()), fontPoints(viewer.font().pointSize()),
          fontColor(viewer.palette().color(QPalette::Text)),
          hotSpotColor(viewer.palette().color(QPalette::Link)),
          backgroundColor(viewer.palette().color(QPalette::Base))
    {
    }

    QString fontName;
    int fontPoints;
    QColor fontColor;
    QColor hotSpotColor;
    QColor backgroundColor;
    bool noLinkUnderline = false;
    int imageCacheCount = 5;
};

} // namespace

class HtmlViewer::Impl
{
  public:
    // The settings take their defaults from the view, so view_ must stay declared before
    // settings_: members are initialised in the order of their declaration.
    Impl(HtmlViewer& owner, const CodePage& codePage)
        : owner_(owner), codePage_(codePage), view_(new HtmlTextView(&owner)), settings_(*view_)
    {
        auto* layout = new QVBoxLayout(&owner);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);
        owner.setFocusProxy(view_);
        view_->setOnLinkClicked([this](int linkIndex) { click(linkIndex); });
        applySettings();
    }

    QString joined(const std::vector<std::string>& lines) const
    {
        // The last line gets its CR LF as well: "a" and "b" become "a\r\nb\r\n".
        std::string text;
        for (const std::string& line : lines)
            text.append(line).append("\r\n");
        return codePage_.toUtf16(text);
    }

    void load(const std::vector<std::string>& lines)
    {
        cache_.beginLoad();
        try {
            // The assignment happens only once the whole scan has succeeded. If the handler
            // throws, document_ still matches what the view shows, since show() has not been
            // reached.
            document_ = prepareViewerDocument(
                joined(lines),
                [this](const QString& name, const PictureBoxRequest& box) {
                    return pictureFor(name, box);
                },
                settings_.fontColor, owner_.devicePixelRatioF());
        } catch (...) {
            cache_.cancelLoad(); // no document was loaded
            throw;
        }
        cache_.endLoad(settings_.imageCacheCount);
        show();
    }

    void click(int linkIndex)
    {
        if (linkIndex < 0 || linkIndex >= static_cast<int>(document_.linkHrefs.size()))
            return;
        // A copy, not a reference: the handler may load another document, which replaces
        // document_, and the address is still needed afterwards.
        const QString href = document_.linkHrefs[static_cast<size_t>(linkIndex)];
        // The attributes are stored before the handler runs, so that it can read linkAttributes()
        // for the link it is being told about.
        clickedLinkAttributes_ = document_.linkAttributes[static_cast<size_t>(linkIndex)];
        // This stays false when no handler is set, so anchors work without one: "#top" scrolls to
        // "top", while a bare "#" does nothing.
        bool handled = false;
        if (onHotSpotClick_)
            onHotSpotClick_(&owner_, codePage_.fromUtf16(href), handled);
        // Followed by ourselves only as an anchor of this document: we never open files.
        if (!handled && href.startsWith(u'#') && href.size() > 1)
            view_->scrollToAnchor(href.mid(1));
    }

    void applySettings()
    {
        QPalette palette = view_->palette();
        palette.setColor(QPalette::Text, settings_.fontColor);
        palette.setColor(QPalette::Base, settings_.backgroundColor);
        palette.setColor(QPalette::Link, settings_.hotSpotColor);
        palette.setColor(QPalette::LinkVisited, settings_.hotSpotColor);
        view_->setPalette(palette);
        QFont font(settings_.fontName);
        font.setPointSize(settings_.fontPoints);
        view_->document()->setDefaultFont(font);
        view_->document()->setDefaultStyleSheet(
            QString("a { color: %1; text-decoration: %2; }")
                .arg(settings_.hotSpotColor.name(),
                     settings_.noLinkUnderline ? "none" : "underline"));
        // Qt applies a default style sheet only to HTML set after it, so a document on view must
        // be set again. The kept document is reused, and no picture is asked for. Before the first
        // load there is nothing to show.
        if (!document_.html.isEmpty())
            show();
    }

    HtmlViewer& owner_;
    // Held by reference, so the code page must outlive the viewer.
    const CodePage& codePage_;
    HtmlTextView* view_; // child of owner_
    DisplaySettings settings_;
    PictureCache cache_;
    ViewerDocument document_;
    QStringList clickedLinkAttributes_;
    ImageRequest onImageRequest_;
    HotSpotClick onHotSpotClick_;

  private:
    // A picture is decoded for the box of its first use; a later use in a larger box scales
    // that up rather than asking for the picture again.
    DecodedPicture pictureFor(const QString& name, const PictureBoxRequest& box)
    {
        // A miss gives a null picture, which is also the final answer when there is no handler to
        // ask.
        DecodedPicture cached = cache_.use(name);
        if (!cached.isNull() || !onImageRequest_)
            return cached;
        std::string stream;
        onImageRequest_(&owner_, codePage_.fromUtf16(name), stream);
        // The picture is decoded for the device pixels of its box: a 2000 x 1000 picture with a
        // width of 200 at ratio 2 is read as 400 x 200, and keeps 2000 x 1000 as its natural size
        // for later proportions.
        DecodedPicture picture = decodePicture(stream, box, owner_.devicePixelRatioF());
        if (!picture.isNull()) // a picture that gave nothing is asked for again at its next use
            cache_.insert(name, picture);
        return picture;
    }

    void show()
    {
        view_->setImages(document_.images);
        view_->setBackdrop(document_.background);
        view_->showHtml(document_.html);
    }
};

HtmlViewer::HtmlViewer(const CodePage& codePage, QWidget* parent)
    : QWidget(parent), impl_(std::make_unique<Impl>(*this, codePage))
{
}

HtmlViewer::~HtmlViewer() = default;

void HtmlViewer::loadFromLines(const std::vector<std::string>& lines, const std::string&)
{
    impl_->load(lines); // no base address: names are passed on as written
}

std::vector<std::string> HtmlViewer::pictureRequests(const std::vector<std::string>& lines) const
{
    std::vector<std::string> names;
    QSet<QString> asked;
    // A dry run of the load: the same scan asks for the same names in the same order.
    prepareViewerDocument(
        impl_->joined(lines),
        [&](const QString& name, const PictureBoxRequest&) {
            // Repeats are recognised by the cache's own key, so names that share a key are listed
            // once, as first written.
            const QString key = PictureCache::keyOf(name);
            if (!impl_->cache_.contains(name) && !asked.contains(key)) {
                asked.insert(key);
                names.push_back(impl_->codePage_.fromUtf16(name));
            }
            // A null picture stands for each one, so the handler is not called and nothing is
            // decoded or cached. The prepared document is thrown away, which is why the pixel
            // ratio passed below does not matter.
            return DecodedPicture();
        },
        impl_->settings_.fontColor, 1);
    return names;
}

void HtmlViewer::setOnImageRequest(ImageRequest handler)
{
    impl_->onImageRequest_ = std::move(handler);
}

void HtmlViewer::setOnHotSpotClick(HotSpotClick handler)
{
    impl_->onHotSpotClick_ = std::move(handler);
}

void HtmlViewer::setLinkNames(const std::vector<std::string>& names)
{
    QStringList converted;
    for (const std::string& name : names)
        converted << impl_->codePage_.toUtf16(name);
    impl_->view_->setLinkNames(std::move(converted));
}

QStringList HtmlViewer::linkAttributes() const
{
    // Empty until the first click. A load does not reset it, so it keeps describing the last click
    // even when a new document is on view.
    return impl_->clickedLinkAttributes_;
}

void HtmlViewer::setDefFontName(const QString& name)
{
    // Each such setter applies all the settings and shows a loaded document again, so several
    // changes cost least before the first load.
    impl_->settings_.fontName = name;
    impl_->applySettings();
}

void HtmlViewer::setDefFontSize(int points)
{
    impl_->settings_.fontPoints = points;
    impl_->applySettings();
}

void HtmlViewer::setDefFontColor(const QColor& color)
{
    impl_->settings_.fontColor = color;
    impl_->applySettings();
}

void HtmlViewer::setDefHotSpotColor(const QColor& color)
{
    impl_->settings_.hotSpotColor = color;
    impl_->applySettings();
}

void HtmlViewer::setDefBackground(const QColor& color)
{
    impl_->settings_.backgroundColor = color;
    impl_->applySettings();
}

void HtmlViewer::setNoLinkUnderline(bool on)
{
    impl_->settings_.noLinkUnderline = on;
    impl_->applySettings();
}

void HtmlViewer::setNoSelect(bool on)
{
    impl_->view_->setSelectable(!on);
}

void HtmlViewer::setVerticalScrollBarOnly(bool on)
{
    // The vertical bar appears as needed either way; the flag only takes the horizontal one away.
    impl_->view_->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    impl_->view_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void HtmlViewer::setBorderless(bool on)
{
    impl_->view_->setFrameShape(on ? QFrame::NoFrame : QFrame::StyledPanel);
}

void HtmlViewer::setImageCacheCount(int count)
{
    // Nothing is dropped here: the count reaches the cache at the end of the next successful load.
    impl_->settings_.imageCacheCount = count;
}

QString HtmlViewer::documentText() const
{
    return impl_->view_->toPlainText();
}

bool HtmlViewer::isCached(const std::string& name) const
{
    return impl_->cache_.contains(impl_->codePage_.toUtf16(name));
}

qsizetype HtmlViewer::cachedPictureBytes() const
{
    return impl_->cache_.heldBytes();
}

void HtmlViewer::clickLink(int index)
{
    // Takes the same path as a click in the view, handler and anchor scrolling included; an index
    // out of range does nothing.
    impl_->click(index);
}

} // namespace quorlin
