#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace quorlin {

// The system's 8-bit "ANSI" code page: the charset of the process's locale, or a named one
// (tests use "WINDOWS-1252"). Characters the code page lacks become "?".
class CodePage
{
  public:
    CodePage(); // the locale's charset
    explicit CodePage(std::string charsetName);

    const std::string& name() const { return name_; }
    std::string fromUtf16(const QString& text) const;
    QString toUtf16(std::string_view bytes) const;

  private:
    std::string name_;
};

} // namespace quorlin
