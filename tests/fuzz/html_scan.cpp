// The HTML viewer's own document scan and rewrite on arbitrary text. Tokens cover the text
// exactly; every link found is a tag of the text; the rewritten document points only at our
// own resources, so nothing in it can make the renderer fetch anything.
#include "htmlviewer/HtmlScanner.h"
#include "htmlviewer/ViewerDocument.h"

#include <QImage>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace quorlin;

namespace {

void fail(const char* what, const QString& text)
{
    std::fprintf(stderr, "%s: [%s]\n", what, text.toUtf8().constData());
    std::abort();
}

void checkTokens(const QString& text, const std::vector<HtmlToken>& tokens)
{
    qsizetype at = 0;
    for (const HtmlToken& token : tokens) {
        if (token.begin != at || token.end <= token.begin || token.end > text.size())
            fail("tokens do not cover the text", text);
        at = token.end;
    }
    if (at != text.size())
        fail("text left after the last token", text);
}

bool isOwnAddress(const QString& value)
{
    return value.startsWith(QLatin1String(ViewerDocument::linkScheme) + ':') ||
           value.startsWith(QLatin1String(ViewerDocument::imageScheme) + ':');
}

// In the rewritten document the only addresses are our own schemes, no tag keeps a backdrop
// and no style holds a url().
void checkRewritten(const ViewerDocument& document, std::size_t anchorsWithHref)
{
    if (document.linkHrefs.size() != anchorsWithHref ||
        document.linkAttributes.size() != anchorsWithHref)
        fail("link count", document.html);
    for (const HtmlToken& token : scanHtml(document.html)) {
        if (token.kind == HtmlToken::Kind::RawText && token.name == u"style" &&
            !findCssUrls(QStringView(document.html).mid(token.begin, token.end - token.begin))
                 .empty())
            fail("style sheet keeps a picture", document.html);
        if (token.kind != HtmlToken::Kind::StartTag)
            continue;
        if (token.name == u"link")
            fail("outside style sheet kept", document.html);
        for (const HtmlAttribute& attribute : token.attributes) {
            const QString name = attribute.name.toLower();
            // What the renderer would load by itself: a picture, a link target, a backdrop.
            const bool picture = token.name == u"img" && name == u"src";
            const bool link = token.name == u"a" && name == u"href";
            if ((picture || link) && !isOwnAddress(attribute.value))
                fail("outside address kept", document.html);
            if (name == u"background")
                fail("backdrop kept", document.html);
            if (name == u"style" && !findCssUrls(attribute.value).empty())
                fail("style attribute keeps a picture", document.html);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::vector<HtmlToken> tokens = scanHtml(text);
    checkTokens(text, tokens);

    std::size_t anchorsWithHref = 0;
    for (const HtmlToken& token : tokens)
        anchorsWithHref += token.kind == HtmlToken::Kind::StartTag && token.name == u"a" &&
                           token.attribute(u"href");

    // Pictures named "missing..." are absent; the rest are one picture whose shape the last
    // byte chooses, now and then up to the tallest a GIF can be: a thumbnail's shape is the
    // server's choice.
    const int shape = size > 0 ? data[size - 1] : 0;
    const int height = (shape & 0x0F) == 1 ? 1 + (shape >> 4) * 4369 : 1 + (shape >> 4);
    QImage picture(1 + (shape & 0x0F), height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    const auto pictureFor = [&](const QString& name) {
        return name.startsWith(u"missing") ? QImage() : picture;
    };
    checkRewritten(prepareViewerDocument(text, pictureFor, Qt::black), anchorsWithHref);
    return 0;
}
