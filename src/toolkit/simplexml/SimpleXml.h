#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorlin {

// Raised for parse errors ("Invalid XML Element: ...", "Invalid Header: ...", "Invalid Comment:
// ...", "Invalid CDATA: ...", "Invalid Stylesheet: ...", "Invalid Document: ...") and file errors
// ("Cannot open file \"<path>\". <reason>", "Cannot create file \"<path>\". <reason>").
class SimpleXmlError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// One child item of an element: an element, a text run, a comment or a CDATA section.
// Texts are 8-bit strings kept as written in the file, entities decoded.
class SimpleXmlItem
{
  public:
    enum class Kind { Element, Text, Comment, CData };
    using Attribute = std::pair<std::string, std::string>;

    explicit SimpleXmlItem(Kind kind, std::string nameOrContent = {});

    Kind kind() const { return kind_; }
    // Element name; empty for the other kinds.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // An element's text is its single text (or CDATA) child, empty otherwise; the other kinds
    // give their content.
    std::string value() const;
    // value() read as a 64-bit decimal integer: optional blanks around an optional sign and
    // digits; -1 for anything else, overflow included.
    std::int64_t intValue() const;

    int itemCount() const { return static_cast<int>(items_.size()); }
    // Zero-based; raises SimpleXmlError "List index out of bounds (<index>)" outside the list.
    SimpleXmlItem& item(int index) const;
    // Appends a child element whose text is value in decimal; returns it.
    SimpleXmlItem& appendChild(std::string name, std::int64_t value);
    SimpleXmlItem& appendItem(std::unique_ptr<SimpleXmlItem> item);

    const std::vector<Attribute>& attributes() const { return attributes_; }
    void addAttribute(std::string name, std::string value);

  private:
    Kind kind_;
    std::string name_;    // element name
    std::string content_; // text, comment or CDATA content
    std::vector<Attribute> attributes_;
    std::vector<std::unique_ptr<SimpleXmlItem>> items_;
};

// A small XML store for the settings file: lenient where the settings file needs it (end tags
// match without regard to case) and strict about what it cannot read.
// Whether a file (not a directory) is there to be loaded, as the platform's file-exists test
// answers: a directory of that name counts as no file; a FIFO or a device counts as a file,
// so loading it reports why it cannot be read.
bool simpleXmlFileExists(const std::string& path);

// Its name comes from the Windows design: see docs/glossary.md.
class SimpleXml
{
  public:
    SimpleXml();

    // Reads and parses the whole file; replaces the current document. Only a regular file of
    // at most MaxFileSize bytes is read: a FIFO, a device or a larger file gives the file
    // error at once, so a settings file can never hold the program up or fill its memory.
    void loadFromFile(const std::string& path);
    static constexpr std::int64_t MaxFileSize = 1 << 20;
    void loadFromString(std::string_view text);

    // Empty and nameless in a new store.
    SimpleXmlItem& root() { return *root_; }
    const SimpleXmlItem& root() const { return *root_; }

    // The document in the settings layout: declaration, prolog items, the root; two blanks of
    // indent per level, CR LF line ends.
    std::string saveToString() const;
    // Writes saveToString() without ever losing the old file: a temporary file in the target's
    // directory is written, flushed to disk and renamed over the target. A symbolic link is
    // followed, so the file it points at is replaced and the link stays.
    void saveToFile(const std::string& path) const;

  private:
    std::vector<SimpleXmlItem::Attribute> declaration_; // empty: none in the document
    std::vector<std::string> prolog_;                   // comments, PIs, DOCTYPE as written
    std::unique_ptr<SimpleXmlItem> root_;
};

} // namespace quorlin
