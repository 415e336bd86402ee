/*
 * Loads small pages and result list documents into an HtmlViewer and checks what it asks for,
 * keeps, draws and reports. The fixture plays the surrounding program: its image handler answers
 * from a map and logs each name, and its click handler logs the link with the attributes known at
 * that moment. A load finishes its picture requests before it returns, so tests that look only at
 * requests, cache or text need no window. Tests that use positions, scrolling or colours show the
 * viewer first and wait until it is exposed, since the layout depends on the real size.
 */
#include "htmlviewer/HtmlViewer.h"

#include "ResultDocuments.h"

#include <QBuffer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

using namespace quorlin;

using namespace result_documents;

namespace {

std::string encodedPicture(QSize size, QColor color, const char* format)
{
    // Every pixel has the one colour, so a test can tell where a picture was drawn from a single
    // pixel. The format name picks Qt's writer, and the result is the whole file as it would
    // arrive from a server.
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data.toStdString();
}

std::string pngOf(QSize size, QColor color)
{
    return encodedPicture(size, color, "PNG");
}

// The pictures a handler can serve, and every request it got, in order.
struct PictureServer
{
    // A name that is absent and a name mapped to an empty string come to the same for the viewer:
    // the handler hands back no bytes.
    std::map<std::string, std::string> pictures;
    std::vector<std::string> requests;

    // Compares names exactly, letter case and blanks included, unlike the viewer's cache. A name
    // asked for in another spelling is therefore not counted.
    int count(const std::string& name) const
    {
        return static_cast<int>(std::count(requests.begin(), requests.end(), name));
    }
};

class HtmlViewerTest : public ::testing::Test
{
  protected:
    // The picture sizes set here return in the expected values below: 11 x 13 for the arrow, and
    // 120 x 90 for thumbnails, which become 72 x 54 on the page.
    HtmlViewerTest() : viewer(codePage)
    {
        // The result list's design, as the side bar sets it.
        viewer.setBorderless(true);
        viewer.setVerticalScrollBarOnly(true);
        viewer.setDefFontName(QStringLiteral("Arial"));
        viewer.setDefFontSize(9);
        viewer.setDefFontColor(Qt::white);
        viewer.setDefHotSpotColor(QColor(235, 21, 31));
        viewer.setDefBackground(Qt::black);
        viewer.setNoLinkUnderline(true);
        viewer.setNoSelect(true);
        server.pictures["background"] = pngOf({272, 478}, QColor(0, 0, 200));
        server.pictures["arrow"] = pngOf({11, 13}, Qt::white);
        server.pictures["http://t/1.jpg"] = pngOf({120, 90}, Qt::green);
        server.pictures["http://t/2.jpg"] = pngOf({120, 90}, Qt::yellow);
        // The name is logged before the lookup, so requests that find nothing count too. The
        // stream must come in empty, because leaving it untouched is how the handler says that it
        // has no picture.
        viewer.setOnImageRequest(
            [this](HtmlViewer* sender, const std::string& src, std::string& stream) {
                EXPECT_EQ(sender, &viewer);
                EXPECT_TRUE(stream.empty());
                server.requests.push_back(src);
                const auto found = server.pictures.find(src);
                if (found != server.pictures.end())
                    stream = found->second;
            });
        // The attributes are copied during the click, since the next click replaces what
        // linkAttributes() returns. With handleClicks set to false, the viewer is left to follow
        // the link itself.
        viewer.setOnHotSpotClick([this](HtmlViewer*, const std::string& src, bool& handled) {
            EXPECT_FALSE(handled);
            clicks.push_back(src);
            clickedAttributes.push_back(viewer.linkAttributes());
            handled = handleClicks;
        });
        // 270 wide leaves room beside a 200-pixel backdrop, and 310 high is too low for a page of
        // a hundred paragraphs. The drawing and scrolling tests depend on both.
        viewer.resize(270, 310);
    }

    // The viewer shows its page in a QTextEdit child. The tests reach into it for positions, the
    // scroll bar and the cursor, which the viewer's own calls do not give them.
    QTextEdit& view() { return *viewer.findChild<QTextEdit*>(); }

    // Where the given text stands in the viewport.
    QPoint pointOf(const QString& text)
    {
        // The search takes the first match and ignores letter case, so the text must not occur
        // earlier on the page in any spelling. The cursor is set one character in, which puts the
        // point inside a link's text and not on its edge. The rectangle is in viewport
        // coordinates, as the mouse events need.
        const QTextCursor found = view().document()->find(text);
        EXPECT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor middle(view().document());
        middle.setPosition(found.selectionStart() + 1);
        return view().cursorRect(middle).center();
    }

    std::vector<QSize> imageSizes()
    {
        // Reads the sizes from the text formats, in document order, so these are the boxes laid
        // out on the page in logical pixels and not the sizes of the decoded pictures. Blocks
        // inside table cells are visited as well.
        std::vector<QSize> sizes;
        for (QTextBlock block = view().document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
                    sizes.emplace_back(qRound(image.width()), qRound(image.height()));
                }
        return sizes;
    }

    // Members are built in the order of declaration, and the viewer's constructor takes the code
    // page, so codePage has to stand before viewer.
    CodePage codePage{"UTF-8"};
    HtmlViewer viewer;
    PictureServer server;
    std::vector<std::string> clicks;
    std::vector<QStringList> clickedAttributes;
    bool handleClicks = true;
};

TEST_F(HtmlViewerTest, AsksForEveryPictureInDocumentOrderDuringTheLoad)
{
    viewer.loadFromLines(resultDocument({{"http://t/1.jpg", "One", "http://v/1"},
                                         {"http://t/2.jpg", "Two", "http://v/2"}}),
                         "");
    // Both entries show the arrow, yet it is asked for once: the second use within the same load
    // is already served from the cache.
    EXPECT_EQ(server.requests, (std::vector<std::string>{"background", "http://t/1.jpg", "arrow",
                                                         "http://t/2.jpg"}));
    EXPECT_TRUE(viewer.documentText().contains("Two"));
}

TEST_F(HtmlViewerTest, InitialThenResultDocumentAsksForBackgroundOnce)
{
    viewer.loadFromLines(initialDocument(), "");
    EXPECT_EQ(server.requests, std::vector<std::string>{"background"});
    // The backdrop was cached by the first document, so this load asks just for the thumbnail and
    // the arrow.
    viewer.loadFromLines(resultDocument({{"http://t/1.jpg", "One", "http://v/1"}}), "");
    EXPECT_EQ(server.count("background"), 1);
    EXPECT_EQ(server.count("arrow"), 1);
}

TEST_F(HtmlViewerTest, PictureThatGaveNothingIsAskedForAtEachUse)
{
    server.pictures["http://t/404.jpg"] = "";
    const auto document = resultDocument({{"http://t/1.jpg", "A", "http://v/a"},
                                          {"http://t/404.jpg", "B", "http://v/b"},
                                          {"http://t/1.jpg", "C", "http://v/c"},
                                          {"http://t/404.jpg", "D", "http://v/d"}});
    // Four entries with two addresses: the good picture is asked for once and then reused, the
    // empty one once per use. The second load adds nothing for the first and two more for the
    // other, which makes 1 and 4.
    viewer.loadFromLines(document, "");
    EXPECT_EQ(server.count("http://t/1.jpg"), 1);
    EXPECT_EQ(server.count("http://t/404.jpg"), 2);
    EXPECT_TRUE(viewer.isCached("http://t/1.jpg"));
    EXPECT_FALSE(viewer.isCached("http://t/404.jpg"));

    viewer.loadFromLines(document, "");
    EXPECT_EQ(server.count("http://t/1.jpg"), 1);
    EXPECT_EQ(server.count("http://t/404.jpg"), 4);
}

TEST_F(HtmlViewerTest, CachedPictureUnusedForMoreThanFiveLoadsIsDropped)
{
    // The thumbnail and the arrow are used in load 1. Loads 2 to 6 leave them unused five times,
    // which is still allowed, and load 7 is the sixth in a row and drops them.
    viewer.loadFromLines(resultDocument({{"http://t/1.jpg", "One", "http://v/1"}}), "");
    for (int load = 0; load < 5; ++load)
        viewer.loadFromLines(initialDocument(), "");
    EXPECT_TRUE(viewer.isCached("http://t/1.jpg"));
    EXPECT_TRUE(viewer.isCached("arrow"));
    viewer.loadFromLines(initialDocument(), "");
    EXPECT_FALSE(viewer.isCached("http://t/1.jpg"));
    EXPECT_FALSE(viewer.isCached("arrow"));
    EXPECT_TRUE(viewer.isCached("background")); // used by every load

    viewer.loadFromLines(resultDocument({{"http://t/1.jpg", "One", "http://v/1"}}), "");
    // A second request shows that the picture was really gone, while the backdrop, used by all
    // eight loads, was fetched just once.
    EXPECT_EQ(server.count("http://t/1.jpg"), 2);
    EXPECT_EQ(server.count("background"), 1);
}

TEST_F(HtmlViewerTest, CacheKeyIgnoresLetterCaseAndBlanksAtEitherEnd)
{
    server.pictures["Pic.png"] = pngOf({8, 8}, Qt::red);
    viewer.loadFromLines({R"(<img src="Pic.png">)"}, "");
    // Both spellings differ from the first one in case or blanks, so a request for either would
    // show up in the list. The server knows "Pic.png" alone and would answer them with nothing.
    viewer.loadFromLines({R"(<img src="  PIC.PNG ">)", R"(<img src="pic.png">)"}, "");
    EXPECT_EQ(server.requests, std::vector<std::string>{"Pic.png"});
    EXPECT_TRUE(viewer.isCached(" pic.PNG"));
}

TEST_F(HtmlViewerTest, PictureNamesArePassedDecodedAsWritten)
{
    viewer.loadFromLines({R"(<body background=" back&amp;ground ">)",
                          R"(<style>body { background: url( "a&amp;b" ) }</style>)",
                          R"(<img src="http://t/x?a=1&amp;b=2">)"},
                         "");
    // Blanks inside the quotes belong to the name and reach the handler, whereas those between the
    // bracket and the quote in url( ) are only CSS spacing. Character references are decoded in
    // the attributes and in the style text alike.
    EXPECT_EQ(server.requests,
              (std::vector<std::string>{" back&ground ", "a&b", "http://t/x?a=1&b=2"}));
}

TEST_F(HtmlViewerTest, MissingThumbnailTakesA70By70Box)
{
    server.pictures["http://t/404.jpg"] = "";
    // Here bytes do arrive, but no picture can be made of them. The result must be the same box as
    // for an empty answer.
    server.pictures["http://t/bad.jpg"] = "\xFF\xD8\xFF broken";
    viewer.loadFromLines(resultDocument({{"http://t/404.jpg", "A", "http://v/a"},
                                         {"http://t/1.jpg", "B", "http://v/b"},
                                         {"http://t/bad.jpg", "C", "http://v/c"}}),
                         "");
    // The missing box stands alone; a real thumbnail is 70 wide in proportion, plus its border.
    EXPECT_EQ(imageSizes(),
              (std::vector<QSize>{{70, 70}, {11, 13}, {72, 54}, {11, 13}, {70, 70}, {11, 13}}));
    EXPECT_TRUE(viewer.documentText().contains("A"));
}

std::string jpegOf(QSize size, QColor color)
{
    return encodedPicture(size, color, "JPEG");
}

// A BMP of 2 x 2 pixels whose header says it is 5700 x 5700.
std::string bmpClaimingToBeHuge()
{
    // Only the header is changed, so the file stays tiny. A check on the number of bytes received
    // would let it through; the size has to be read from the header before memory is set aside.
    // The four bytes are copied as the host stores them, which fits the format on a little-endian
    // machine.
    std::string data = encodedPicture({2, 2}, Qt::green, "BMP");
    const qint32 side = 5700;
    data.replace(18, 4, reinterpret_cast<const char*>(&side), 4); // width, little-endian
    data.replace(22, 4, reinterpret_cast<const char*>(&side), 4); // height
    return data;
}

// Pictures a server can send as a thumbnail, each on a page beside an ordinary one and loaded
// twice: those over the bound in pixels are refused as a failed fetch is (the missing box, not
// cached, asked for again), the rest shown 70 wide as before.
TEST_F(HtmlViewerTest, PicturesOverTheBoundInPixelsAreRefusedLikeAFailedFetch)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        QSize shown;
        bool kept;
    };
    // The strips show that one long side is enough to be refused: 4097 x 1 has few pixels and
    // fails, 4096 x 64 passes. The latter is shown 70 wide and 64 * 70 / 4096 = 1 high, so 72 x 3
    // with its border.
    const Case cases[] = {
        {"ordinary JPEG", jpegOf({480, 360}, Qt::green), {72, 54}, true},
        {"5700 x 5700 PNG", pngOf({5700, 5700}, Qt::green), {70, 70}, false},
        {"4097 x 1 strip", pngOf({4097, 1}, Qt::green), {70, 70}, false},
        {"4096 x 64, at the bound", pngOf({4096, 64}, Qt::green), {72, 3}, true},
        {"header claims 5700 x 5700", bmpClaimingToBeHuge(), {70, 70}, false},
        {"broken file", std::string("\x89PNG\r\n\x1A\n broken"), {70, 70}, false},
    };
    int page = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new address for each case keeps the cache of an earlier case from answering for this
        // one.
        const std::string address = "http://t/case" + std::to_string(page++);
        server.pictures[address] = c.bytes;
        const auto document = resultDocument(
            {{address, "Case", "http://v/case"}, {"http://t/1.jpg", "Ordinary", "http://v/1"}});
        viewer.loadFromLines(document, "");
        const std::vector<QSize> sizes = imageSizes();
        // Thumbnail, arrow, thumbnail, arrow. This has to stop the test on failure, because the
        // next lines index into the list.
        ASSERT_EQ(sizes.size(), 4u);
        EXPECT_EQ(sizes[0], c.shown);
        EXPECT_EQ(sizes[2], QSize(72, 54)); // the page goes on as usual
        EXPECT_EQ(viewer.isCached(address), c.kept);
        viewer.loadFromLines(document, "");
        // Two loads have run by now: a kept picture was fetched in the first alone, a refused one
        // in both.
        EXPECT_EQ(server.count(address), c.kept ? 1 : 2);
        EXPECT_TRUE(viewer.documentText().contains("Ordinary"));
    }
    // The ordinary picture was used by every page, so it neither aged out nor was pushed out by
    // the large ones beside it.
    EXPECT_EQ(server.count("http://t/1.jpg"), 1);
}

TEST_F(HtmlViewerTest, ThumbnailsAreShownAndKeptAtTheSizeOfTheirBox)
{
    std::vector<Entry> entries;
    for (int i = 0; i < 20; ++i) {
        const std::string address = "http://t/large" + std::to_string(i) + ".jpg";
        server.pictures[address] = jpegOf({480, 360}, QColor(0, 160, 0));
        entries.push_back({address, "Large", "http://v/large"});
    }
    // Twenty different addresses, so that each picture is held on its own and the sum below shows
    // the size of each.
    viewer.loadFromLines(resultDocument(entries), "");
    // Each 70 x 52 in the viewer's pixels (more on a denser screen: QT_SCALE_FACTOR=2) and 4
    // bytes a pixel, beside the backdrop and the arrow, which are shown at their own size.
    const qreal ratio = viewer.devicePixelRatioF();
    const auto devicePixels = [ratio](int length) { return qsizetype(std::ceil(length * ratio)); };
    // The cache holds the picture without its border, hence 70 x 52 and not 72 x 54. At a ratio of
    // 1 this is 20 * 14560 = 291200 bytes, and with 520636 for the backdrop and the arrow 811836
    // in all. At full size, one 480 x 360 thumbnail alone would take 691200.
    const qsizetype thumbnails = 20 * devicePixels(70) * devicePixels(52) * 4;
    const qsizetype backdropAndArrow = (272 * 478 + 11 * 13) * 4;
    EXPECT_EQ(viewer.cachedPictureBytes(), thumbnails + backdropAndArrow);
    // The framed picture is a separate image, registered with the document under a name of the
    // viewer's own. Number 0 is the first thumbnail.
    const QImage shown = view()
                             .document()
                             ->resource(QTextDocument::ImageResource, QUrl("quorlin-image:0"))
                             .value<QImage>();
    ASSERT_EQ(shown.deviceIndependentSize().toSize(), QSize(72, 54));
    EXPECT_EQ(shown.width(), devicePixels(72));
    EXPECT_EQ(QColor(shown.pixel(0, 0)), QColor(Qt::white)); // the border
    // Any green from 160 to 175 gives 10, which leaves some room for the loss in JPEG.
    EXPECT_EQ(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)).green() / 16, 10);
}

TEST_F(HtmlViewerTest, TitleStandsRightAfterTheArrow)
{
    viewer.loadFromLines(resultDocument({{"http://t/1.jpg", "Title", "http://v/1"}}), "");
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    // Thumbnail 72 and arrow 11 wide with cell padding; the spanning "Open In" row must not
    // widen the arrow's column.
    EXPECT_LT(pointOf("Title").x(), 72 + 11 + 30);
}

TEST_F(HtmlViewerTest, ClickReportsTheLinkAndItsAttributesDecoded)
{
    viewer.loadFromLines(
        {R"(<a href="http://x/watch?v=a&amp;b" id="player">Player</a> <a href=next ID='next'>N</a>)"},
        "");
    // Links are numbered from 0 in document order. Attribute names come back in capitals and
    // values without their quotes, whether these were double, single or absent.
    viewer.clickLink(0);
    viewer.clickLink(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"http://x/watch?v=a&b", "next"}));
    ASSERT_EQ(clickedAttributes.size(), 2u);
    EXPECT_EQ(clickedAttributes[0], (QStringList{"HREF=http://x/watch?v=a&b", "ID=player"}));
    EXPECT_EQ(clickedAttributes[1], (QStringList{"HREF=next", "ID=next"}));
    // The attributes of the last link clicked stay readable after the handler has returned.
    EXPECT_EQ(viewer.linkAttributes(), clickedAttributes[1]);
}

TEST_F(HtmlViewerTest, MouseReleasedOverALinkClicksItUnlessShiftIsHeld)
{
    viewer.loadFromLines(resultDocument({{"http://t/1.jpg", "One", "http://v/w?v=1&f=2"}}), "");
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    QWidget* surface = view().viewport();

    // The address has a bare ampersand, which must survive being written into the document and
    // read back from it.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, pointOf("Browser"));
    ASSERT_EQ(clicks, std::vector<std::string>{"http://v/w?v=1&f=2"});
    EXPECT_TRUE(clickedAttributes.back().contains("ID=browser"));

    // A click with Shift, one with the right button and one on the plain title: none may reach the
    // handler, so the count stays at 1.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::ShiftModifier, pointOf("Player"));
    QTest::mouseClick(surface, Qt::RightButton, Qt::NoModifier, pointOf("Player"));
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, pointOf("One"));
    EXPECT_EQ(clicks.size(), 1u);

    // Pressed on plain text, released over the link: still a click.
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, pointOf("Open In"));
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, pointOf("Next result"));
    EXPECT_EQ(clicks.back(), "next");
}

TEST_F(HtmlViewerTest, ClickHandlerMayLoadTheNextDocument)
{
    // "Next result" runs the search, which loads a new document from inside the click.
    viewer.setOnHotSpotClick([this](HtmlViewer*, const std::string& src, bool& handled) {
        clicks.push_back(src);
        viewer.loadFromLines(resultDocument({{"http://t/2.jpg", "Page two", "http://v/2"}}), "");
        handled = true;
    });
    viewer.loadFromLines(resultDocument({{"http://t/1.jpg", "Page one", "http://v/1"}}), "");
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));

    QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, pointOf("Next result"));
    EXPECT_EQ(clicks, std::vector<std::string>{"next"});
    EXPECT_TRUE(viewer.documentText().contains("Page two"));
    EXPECT_FALSE(viewer.documentText().contains("Page one"));
    // The attributes belong to the click and are not cleared by the load that ran inside it.
    EXPECT_EQ(viewer.linkAttributes(), (QStringList{"HREF=next", "ID=next"}));
}

TEST_F(HtmlViewerTest, UnhandledClickFollowsAnAnchorOfTheDocument)
{
    handleClicks = false;
    std::vector<std::string> lines{R"(<a href="#end">down</a> <a href="elsewhere.html">x</a>)"};
    // The filler makes the page much higher than the view. Without it the anchor would already be
    // visible and the scroll bar would have nowhere to go.
    for (int line = 0; line < 100; ++line)
        lines.push_back("<p>filler</p>");
    lines.push_back(R"(<a name="end">end</a>)");
    viewer.loadFromLines(lines, "");
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    QScrollBar* scroll = view().verticalScrollBar();

    viewer.clickLink(1); // not an anchor: nothing happens
    EXPECT_EQ(scroll->value(), 0);
    viewer.clickLink(0);
    EXPECT_GT(scroll->value(), 0);

    viewer.loadFromLines(lines, ""); // a new document shows from its top
    EXPECT_EQ(scroll->value(), 0);
}

TEST_F(HtmlViewerTest, TitleWithMarkupCharactersIsShownAsTextAndAddsNoLinks)
{
    const std::string title = R"(<a href="evil">1 < 2 & "3"</a>)";
    viewer.loadFromLines(resultDocument({{"http://t/1.jpg", title, "http://v/1&x"}}), "");
    EXPECT_TRUE(viewer.documentText().contains(QString::fromStdString(title)));
    // The document has three links: the player address twice and "next". Index 3 is past the end
    // and gives no click; had the title's markup been taken as a link, there would be a fourth
    // entry, "evil".
    for (int link = 0; link < 4; ++link)
        viewer.clickLink(link);
    EXPECT_EQ(clicks, (std::vector<std::string>{"http://v/1&x", "http://v/1&x", "next"}));
}

TEST_F(HtmlViewerTest, EightBitTextGoesThroughTheCodePage)
{
    // The fixture's viewer reads UTF-8, so this test builds its own. In this code page the byte E9
    // is é and 80 is the euro sign.
    const CodePage windows1252("WINDOWS-1252");
    HtmlViewer latin(windows1252);
    std::vector<std::string> asked;
    latin.setOnImageRequest(
        [&](HtmlViewer*, const std::string& src, std::string&) { asked.push_back(src); });
    latin.setOnHotSpotClick(
        [&](HtmlViewer*, const std::string& src, bool&) { asked.push_back(src); });
    latin.loadFromLines({"<img src=\"caf\xE9.png\"><a href=\"x\x80\">Caf\xE9</a>"}, "");
    latin.clickLink(0);
    EXPECT_TRUE(latin.documentText().contains(QString::fromUtf8("Caf\xC3\xA9")));
    // Handlers get names back in the bytes of the code page, exactly as the document had them,
    // while documentText() and linkAttributes() give Unicode text.
    EXPECT_EQ(asked, (std::vector<std::string>{"caf\xE9.png", "x\x80"}));
    EXPECT_EQ(latin.linkAttributes(), QStringList{QString::fromUtf8("HREF=x\xE2\x82\xAC")});
}

TEST_F(HtmlViewerTest, TextCannotBeSelected)
{
    viewer.loadFromLines(resultDocument({{"http://t/1.jpg", "Some title text", "http://v/1"}}), "");
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    QWidget* surface = view().viewport();
    // Mouse events go to the viewport, which receives them in a QTextEdit, and the key goes to the
    // edit itself. The drag starts a little left of the first word and ends past the last, so that
    // it crosses several letters.
    const std::vector<std::pair<const char*, std::function<void()>>> gestures{
        {"drag",
         [&] {
             const QPoint from = pointOf("Some") - QPoint(6, 0);
             QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, from);
             QTest::mouseMove(surface, pointOf("text") + QPoint(12, 0));
             QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier,
                                 pointOf("text") + QPoint(12, 0));
         }},
        {"double click",
         [&] { QTest::mouseDClick(surface, Qt::LeftButton, Qt::NoModifier, pointOf("title")); }},
        {"select all", [&] { QTest::keyClick(&view(), Qt::Key_A, Qt::ControlModifier); }},
    };
    auto selects = [&](const std::function<void()>& gesture) {
        // A fresh cursor at the start of the document clears what the previous gesture selected,
        // which would otherwise count for this one.
        view().setTextCursor(QTextCursor(view().document()));
        gesture();
        return view().textCursor().hasSelection();
    };
    for (const auto& [name, gesture] : gestures)
        EXPECT_FALSE(selects(gesture)) << name;

    // Without this second half, gestures that miss the text would pass the first half too.
    viewer.setNoSelect(false); // the same gestures do select when selection is allowed
    for (const auto& [name, gesture] : gestures)
        EXPECT_TRUE(selects(gesture)) << name;
}

TEST_F(HtmlViewerTest, RendersWhiteTextAndRedLinksOnAFixedBackdrop)
{
    // Narrower than the 270-pixel view, so that a repeated backdrop would show to the right of
    // column 200.
    server.pictures["background"] = pngOf({200, 478}, QColor(0, 0, 200));
    std::vector<std::string> lines = resultDocument({});
    // The rows go in before the last three lines of the document, which keeps them inside the
    // table and pushes the link below the visible part.
    lines.insert(lines.end() - 3, 30, "<tr><td colspan=\"3\"><b>MMMMMMMM</b></td></tr>");
    viewer.loadFromLines(lines, "");
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));

    auto countPixels = [](const QImage& image, auto predicate) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += predicate(QColor(image.pixel(x, y)));
        return count;
    };
    // The backdrop is compared exactly, since PNG loses nothing. The other two take a range
    // because the edges of letters are blended with what lies behind; the link colour 235, 21, 31
    // falls well inside the red one.
    auto isBackdrop = [](QColor c) { return c == QColor(0, 0, 200); };
    auto isWhite = [](QColor c) { return c.red() > 240 && c.green() > 240 && c.blue() > 240; };
    auto isRed = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };

    const QImage top = viewer.grab().toImage();
    EXPECT_GT(countPixels(top, isWhite), 50);
    EXPECT_EQ(countPixels(top, isRed), 0); // the only link is further down
    EXPECT_TRUE(isBackdrop(top.pixelColor(190, 300)));
    EXPECT_FALSE(isBackdrop(top.pixelColor(230, 300))); // drawn once, not repeated sideways

    // At the very end of the page the link comes into view. A backdrop tied to the page would have
    // moved up along with the rows.
    view().verticalScrollBar()->setValue(view().verticalScrollBar()->maximum());
    const QImage bottom = viewer.grab().toImage();
    EXPECT_GT(countPixels(bottom, isRed), 20);
    EXPECT_TRUE(isBackdrop(bottom.pixelColor(190, 300))); // fixed to the view, not the page
    EXPECT_TRUE(isBackdrop(bottom.pixelColor(190, 2)));
}

} // namespace
