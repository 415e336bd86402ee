#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace quorlin {

class XmlError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// A node of an active document; owned by the document and valid until it is deactivated.
class XmlNode
{
  public:
    virtual ~XmlNode() = default;

    // Qualified name as written, prefix included ("media:group").
    virtual QString nodeName() const = 0;
    virtual bool isElement() const = 0;
    // Direct children in document order: elements, text, comments and the rest.
    virtual int childCount() const = 0;
    virtual XmlNode* child(int index) const = 0;
    // Text of the single text or CDATA child; empty without children. Raises XmlError
    // "Element does not contain a single text node" otherwise.
    virtual QString text() const = 0;
    // Attribute value; nullopt stands for the null value of a missing attribute.
    virtual std::optional<QString> attribute(const QString& name) const = 0;
};

// One XML document, reused for every feed page. Threads: one thread at a time (the GUI
// thread here). Lifetime: nodes handed out belong to the document and die with the next
// activate() or deactivate() or with the document.
class XmlDocument
{
  public:
    virtual ~XmlDocument() = default;

    // Keeps sourceText (bytes in the document's own encoding) for the next activate(); the
    // active document, if any, stays as it is until then. Never raises.
    virtual void setXml(std::string sourceText) = 0;
    // Deactivates, then parses the whole source at once; encoding from the document itself; no
    // DTD, no external entities, no network; white-space-only text dropped. Raises XmlError on
    // failure: reason, line break, "Line: " and number, line break, first 40 characters of that
    // line; the document is then inactive.
    virtual void activate() = 0;
    // Drops the parsed document and every node of it; the source is kept. Never raises; does
    // nothing when inactive.
    virtual void deactivate() = 0;
    // True between a successful activate() and the next deactivate() or failed activate().
    virtual bool active() const = 0;
    // The root element; null while inactive.
    virtual XmlNode* documentElement() const = 0;
};

// The real document on libxml2.
std::unique_ptr<XmlDocument> createXmlDocument();

} // namespace quorlin
