/*
 * Scans an HTML text into tokens and appends them in turn, copied or rewritten, to the output
 * HTML. On the way links are numbered and their data set aside, pictures are asked of the caller's
 * source and stored under internal addresses, and pictures named in styles give way to "none". One
 * builder object holds the growing document, and the tokens must be handled in order: link
 * numbers, the choice of backdrop and the pending cell position all depend on what came before.
 */
#include "htmlviewer/ViewerDocument.h"

#include "htmlviewer/HtmlScanner.h"
#include "htmlviewer/PictureBoxes.h"
#include "htmlviewer/PictureCache.h"

#include <optional>

namespace quorlin {

namespace {

// A quote left as it is would end the attribute early: the value 5" & up is written as 5&quot;
// &amp; up.
QString escapedAttributeValue(const QString& value)
{
    return value.toHtmlEscaped();
}

QString serializedAttribute(const HtmlAttribute& attribute)
{
    return ' ' + attribute.name + "=\"" + escapedAttributeValue(attribute.value) + '"';
}

// "70" and "70px" give 70; percentages and anything without leading digits give nothing.
std::optional<int> pixelLength(const HtmlAttribute* attribute)
{
    if (!attribute || attribute->value.contains(u'%'))
        return std::nullopt;
    const QString value = attribute->value.trimmed();
    qsizetype digits = 0;
    while (digits < value.size() && value[digits].isDigit())
        ++digits;
    bool ok = false;
    // The conversion fails on an empty string and on a number too large for int, so "auto" and
    // "99999999999" give nothing, while "12.5" stops at the dot and gives 12.
    const int length = value.left(digits).toInt(&ok);
    return ok ? std::optional<int>(length) : std::nullopt;
}

bool isOneOf(const QString& name, std::initializer_list<const char16_t*> names)
{
    for (const char16_t* candidate : names)
        if (name.compare(QStringView(candidate), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Where a piece of CSS stands decides what its pictures do. Those of a sheet are asked for, but
// only a body rule's can become the backdrop; those of the body's own attribute can all become it;
// those of other attributes are removed without being asked for.
enum class StyleKind { Sheet, BodyAttribute, OtherAttribute };

class DocumentBuilder
{
  public:
    DocumentBuilder(const QString& text, const SizedPictureSource& pictureFor,
                    const QColor& borderColor, qreal devicePixelRatio)
        : text_(text), pictureFor_(pictureFor), borderColor_(borderColor),
          devicePixelRatio_(devicePixelRatio)
    {
    }

    ViewerDocument build()
    {
        document_.html.reserve(text_.size() + text_.size() / 4);
        const std::vector<HtmlToken> tokens = scanHtml(text_);
        for (size_t index = 0; index < tokens.size(); ++index) {
            const HtmlToken& token = tokens[index];
            if (token.kind == HtmlToken::Kind::StartTag)
                addStartTag(token);
            else if (token.kind == HtmlToken::Kind::RawText && token.name == u"style")
                document_.html += styleWithoutPictures(sourceOf(token), StyleKind::Sheet);
            else if (token.kind == HtmlToken::Kind::Text)
                addText(token);
            else
                document_.html += sourceOf(token);
            // The cell's tag has just been written, so the last character is its ">" and a width
            // can later be inserted right before it. Only blank text is appended between here and
            // the picture, which leaves the position valid.
            if (isPictureCell(tokens, index) && document_.html.endsWith(u'>'))
                pictureCellEnd_ = document_.html.size() - 1;
        }
        return std::move(document_);
    }

  private:
    QStringView sourceOf(const HtmlToken& token) const
    {
        return QStringView(text_).mid(token.begin, token.end - token.begin);
    }

    // A "<" the scan took for text stays text: once a tag next to it is left out, it could
    // otherwise open a tag with what follows, one the rewrite never saw.
    void addText(const HtmlToken& token)
    {
        for (const QChar c : sourceOf(token)) {
            if (c == u'<')
                document_.html += u"&lt;";
            else
                document_.html += c;
        }
    }

    bool isBlankText(const HtmlToken& token) const
    {
        return token.kind == HtmlToken::Kind::Text && sourceOf(token).trimmed().isEmpty();
    }

    size_t nextNonBlank(const std::vector<HtmlToken>& tokens, size_t index) const
    {
        do
            ++index;
        while (index < tokens.size() && isBlankText(tokens[index]));
        return index;
    }

    // A table cell holding one picture and nothing else, with no width of its own. The renderer
    // would share a spanning cell's width evenly among the columns it spans and so leave such a
    // cell far wider than its picture; a browser keeps it as narrow as the picture.
    bool isPictureCell(const std::vector<HtmlToken>& tokens, size_t index) const
    {
        const HtmlToken& cell = tokens[index];
        if (cell.kind != HtmlToken::Kind::StartTag || (cell.name != u"td" && cell.name != u"th") ||
            cell.attribute(u"width"))
            return false;
        const size_t picture = nextNonBlank(tokens, index);
        const size_t after = nextNonBlank(tokens, picture);
        // Past the last token nextNonBlank still counts up, so "after" being in range proves that
        // "picture" is too.
        return after < tokens.size() && tokens[picture].kind == HtmlToken::Kind::StartTag &&
               tokens[picture].name == u"img" && tokens[after].kind == HtmlToken::Kind::EndTag &&
               tokens[after].name == cell.name;
    }

    void addStartTag(const HtmlToken& tag)
    {
        // Links and pictures are tested before the style and background attributes because their
        // own rewrites already filter both through passedAttribute. An "a" without href is no link
        // here, takes no number and falls through to the later tests.
        if (tag.name == u"a" && tag.attribute(u"href"))
            addLink(tag);
        else if (tag.name == u"img")
            addImage(tag);
        else if (tag.name == u"body")
            addBody(tag);
        else if (tag.name == u"link")
            return; // outside style sheets would be fetched by the renderer
        else if (tag.attribute(u"background") || tag.attribute(u"style"))
            addTagWithoutPictures(tag, false);
        else
            document_.html += sourceOf(tag);
    }

    void addLink(const HtmlToken& tag)
    {
        // The number is taken before the two vectors grow. Both gain one entry per link, so the
        // same index finds a link's address and its attribute lines.
        const auto index = document_.linkHrefs.size();
        QStringList lines;
        QString rewritten = "<a href=\"" + linkAddressOf(static_cast<int>(index)) + '"';
        for (const HtmlAttribute& attribute : tag.attributes) {
            lines << attribute.name.toUpper() + '=' + attribute.value;
            if (attribute.name.compare(u"href", Qt::CaseInsensitive) != 0)
                rewritten += passedAttribute(attribute);
        }
        document_.html += rewritten + '>';
        document_.linkAttributes.push_back(lines);
        document_.linkHrefs.push_back(tag.attribute(u"href")->value);
    }

    void addImage(const HtmlToken& tag)
    {
        const HtmlAttribute* source = tag.attribute(u"src");
        const PictureBoxRequest request{pixelLength(tag.attribute(u"width")),
                                        pixelLength(tag.attribute(u"height"))};
        const DecodedPicture decoded =
            source ? pictureFor_(source->value, request) : DecodedPicture();
        const QImage& picture = decoded.image;
        const QSize box = pictureBoxSize(request.width, request.height, decoded.naturalSize);
        // A missing picture's framed box stands in for the border as well.
        const int border = picture.isNull() ? 0 : pixelLength(tag.attribute(u"border")).value_or(0);
        // The stored image is already scaled and framed, so box and border belong to the key:
        // "A.png" at 80 by 60 with border 1 gives "a.png|80x60|1". The same picture in another
        // size gets its own resource, and missing pictures of equal size share one.
        const QString variant =
            (picture.isNull() ? QString("missing") : PictureCache::keyOf(source->value)) +
            QString("|%1x%2|%3").arg(box.width()).arg(box.height()).arg(border);
        QUrl& url = resourceByVariant_[variant];
        // An empty address means the variant is new. Images are never removed, so their count
        // serves as the next unused number.
        if (url.isEmpty()) {
            url = QUrl(QLatin1String(ViewerDocument::imageScheme) + ':' +
                       QString::number(document_.images.size()));
            document_.images.insert(
                url, picture.isNull()
                         ? missingPictureBox(box)
                         : framedPicture(picture, box, border, borderColor_, devicePixelRatio_));
        }
        // The tag gets the size of the stored image, not of the requested box, in
        // device-independent pixels: 200 pixels at a ratio of 2 are written as width 100.
        const QSize shown = document_.images.value(url).deviceIndependentSize().toSize();
        if (pictureCellEnd_ >= 0) {
            // The cell's tag is already in the output, so the width goes in afterwards. Clearing
            // the position keeps a later picture from writing into the same cell.
            document_.html.insert(pictureCellEnd_, QString(" width=\"%1\"").arg(shown.width()));
            pictureCellEnd_ = -1;
        }
        QString rewritten = QString("<img src=\"%1\" width=\"%2\" height=\"%3\"")
                                .arg(url.toString())
                                .arg(shown.width())
                                .arg(shown.height());
        for (const HtmlAttribute& attribute : tag.attributes)
            if (!isOneOf(attribute.name, {u"src", u"width", u"height", u"border"}))
                rewritten += passedAttribute(attribute);
        document_.html += rewritten + '>';
    }

    void addBody(const HtmlToken& tag)
    {
        if (const HtmlAttribute* background = tag.attribute(u"background"))
            useAsBackground(pictureFor_(background->value, {}).image);
        // Runs after the background attribute was looked at, so a picture in the body's style
        // attribute replaces that one as the backdrop.
        addTagWithoutPictures(tag, true);
    }

    // Rewrites a tag without its background attribute and with the pictures of its style
    // attribute taken out; the body's pictures are asked for and become the backdrop.
    void addTagWithoutPictures(const HtmlToken& tag, bool isBody)
    {
        QString rewritten = '<' + tag.name;
        for (const HtmlAttribute& attribute : tag.attributes) {
            if (attribute.name.compare(u"background", Qt::CaseInsensitive) == 0)
                continue;
            if (attribute.name.compare(u"style", Qt::CaseInsensitive) == 0)
                rewritten += serializedAttribute(
                    {attribute.name,
                     styleWithoutPictures(attribute.value, isBody ? StyleKind::BodyAttribute
                                                                  : StyleKind::OtherAttribute)});
            else
                rewritten += serializedAttribute(attribute);
        }
        document_.html += rewritten + '>';
    }

    // An attribute kept on a link or picture: no backdrop, and a style there may name no
    // picture either.
    QString passedAttribute(const HtmlAttribute& attribute)
    {
        if (attribute.name.compare(u"background", Qt::CaseInsensitive) == 0)
            return {};
        if (attribute.name.compare(u"style", Qt::CaseInsensitive) != 0)
            return serializedAttribute(attribute);
        return serializedAttribute(
            {attribute.name, styleWithoutPictures(attribute.value, StyleKind::OtherAttribute)});
    }

    // Replaces each url(...) by "none". In a style sheet every picture is asked for and a body
    // rule's picture becomes the backdrop; in a style attribute only the body's pictures count.
    QString styleWithoutPictures(QStringView css, StyleKind kind)
    {
        QString out;
        qsizetype copied = 0;
        // The gaps between the addresses are copied, so these must come in ascending order. In
        // "background:url(x.gif) red" the address spans 11 to 21: the first 11 characters are
        // copied, "none" is added, and the rest follows from 21.
        for (const CssUrl& url : findCssUrls(css)) {
            if (kind != StyleKind::OtherAttribute) {
                const QImage picture = pictureFor_(url.name, {}).image;
                if (url.inBodyRule || kind == StyleKind::BodyAttribute)
                    useAsBackground(picture);
            }
            out += css.mid(copied, url.begin - copied);
            out += QLatin1String("none");
            copied = url.end;
        }
        out += css.mid(copied);
        return out;
    }

    void useAsBackground(const QImage& picture)
    {
        // The last picture found wins, but one that could not be had leaves an earlier backdrop in
        // place.
        if (!picture.isNull())
            document_.background = picture;
    }

    // Text and picture source are held by reference and must outlive build().
    const QString& text_;
    const SizedPictureSource& pictureFor_;
    QColor borderColor_;
    qreal devicePixelRatio_;
    ViewerDocument document_;
    QHash<QString, QUrl> resourceByVariant_;
    qsizetype pictureCellEnd_ = -1; // where the open picture cell's tag ends in the output
};

} // namespace

QString linkAddressOf(int index)
{
    return QLatin1String(ViewerDocument::linkScheme) + ':' + QString::number(index);
}

int linkIndexOfAddress(const QString& address)
{
    const QString prefix = QLatin1String(ViewerDocument::linkScheme) + ':';
    if (!address.startsWith(prefix))
        return -1;
    bool ok = false;
    // Text after the prefix that is no number, or a negative one, gives -1. There is no upper
    // limit here, as the number of links is not known.
    const int index = address.mid(prefix.size()).toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

ViewerDocument prepareViewerDocument(const QString& text, const SizedPictureSource& pictureFor,
                                     const QColor& borderColor, qreal devicePixelRatio)
{
    return DocumentBuilder(text, pictureFor, borderColor, devicePixelRatio).build();
}

ViewerDocument prepareViewerDocument(const QString& text, const PictureSource& pictureFor,
                                     const QColor& borderColor)
{
    // The box request is ignored: the picture comes at its own size, which also serves as its
    // natural size. The wrapper is a named local because the builder keeps a reference to it.
    const SizedPictureSource sized = [&](const QString& name, const PictureBoxRequest&) {
        const QImage picture = pictureFor(name);
        return DecodedPicture{picture, picture.size()};
    };
    return DocumentBuilder(text, sized, borderColor, 1).build();
}

} // namespace quorlin
