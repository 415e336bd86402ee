#include "LibxmlNode.h"
#include "ParseErrorText.h"
#include "xml/XmlDocument.h"

#include <climits>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

namespace quorlin {

namespace {

// Parse as the feed needs it: encoding from the document, no network, no DTD loading and no
// entity substitution, so an external entity is never fetched or read.
constexpr int ParseOptions = XML_PARSE_NONET;

struct DocumentDeleter
{
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
struct ParserDeleter
{
    void operator()(xmlParserCtxt* parser) const { xmlFreeParserCtxt(parser); }
};
using DocumentPointer = std::unique_ptr<xmlDoc, DocumentDeleter>;
using ParserPointer = std::unique_ptr<xmlParserCtxt, ParserDeleter>;

// The first real error of a parse; libxml2 goes on reporting after it, the user sees this one.
struct FirstError
{
    std::string message;
    int line = 0;
    int level = XML_ERR_NONE;

    static void record(void* parser, xmlError* error)
    {
        auto* first = static_cast<FirstError*>(static_cast<xmlParserCtxt*>(parser)->_private);
        // Warnings do not count, and a fatal error outranks an earlier recoverable one (a
        // namespace complaint), which alone does not fail the parse.
        if (error->level >= XML_ERR_ERROR && error->level > first->level) {
            first->message = error->message ? error->message : "Invalid document";
            first->line = error->line;
            first->level = error->level;
        }
    }
};

bool isBlank(const xmlChar* text)
{
    for (; text && *text; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n')
            return false;
    }
    return true;
}

// Text made only of white space is no node of the document, unless xml:space keeps it.
void dropBlankText(xmlNode* parent)
{
    const bool preserve = xmlNodeGetSpacePreserve(parent) == 1;
    xmlNode* child = parent->children;
    while (child) {
        xmlNode* next = child->next;
        if (child->type == XML_ELEMENT_NODE) {
            dropBlankText(child);
        } else if (child->type == XML_TEXT_NODE && !preserve && isBlank(child->content)) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        }
        child = next;
    }
}

class LibxmlDocument : public XmlDocument
{
  public:
    LibxmlDocument() { xmlInitParser(); }

    void setXml(std::string sourceText) override { source_ = std::move(sourceText); }

    void activate() override
    {
        deactivate();
        if (source_.size() > static_cast<size_t>(INT_MAX))
            throw XmlError("Document too large");
        ParserPointer parser(xmlNewParserCtxt());
        if (!parser)
            throw XmlError("Out of memory");
        FirstError firstError;
        parser->_private = &firstError;
        parser->sax->serror = &FirstError::record;
        DocumentPointer parsed(xmlCtxtReadMemory(parser.get(), source_.data(),
                                                 static_cast<int>(source_.size()), nullptr, nullptr,
                                                 ParseOptions));
        if (!parsed || !parser->wellFormed || !xmlDocGetRootElement(parsed.get())) {
            const std::string reason =
                firstError.message.empty() ? "Document is empty" : firstError.message;
            throw XmlError(parseErrorText(reason, firstError.line, source_));
        }
        dropBlankText(xmlDocGetRootElement(parsed.get()));
        document_ = std::move(parsed);
    }

    void deactivate() override
    {
        nodes_.clear();
        document_.reset();
    }

    bool active() const override { return document_ != nullptr; }

    XmlNode* documentElement() const override
    {
        return document_ ? nodes_.wrap(xmlDocGetRootElement(document_.get())) : nullptr;
    }

  private:
    std::string source_;
    DocumentPointer document_;
    mutable NodeCache nodes_;
};

} // namespace

std::unique_ptr<XmlDocument> createXmlDocument()
{
    return std::make_unique<LibxmlDocument>();
}

} // namespace quorlin
