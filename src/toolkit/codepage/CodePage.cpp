#include "codepage/CodePage.h"

#include <QList>
#include <QSysInfo>
#include <cerrno>
#include <iconv.h>
#include <langinfo.h>
#include <stdexcept>
#include <utility>

namespace quorlin {

namespace {

constexpr const char* HostUcs4 =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-32LE" : "UTF-32BE";

// Owns one iconv descriptor for the length of a conversion.
class Converter
{
  public:
    Converter(const std::string& to, const std::string& from)
        : handle_(iconv_open(to.c_str(), from.c_str()))
    {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw std::invalid_argument("Unknown code page: " + (to == "UTF-8" ? from : to));
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; stops at a sequence it cannot convert and says why.
    // The input and output cursors move past what was done.
    int step(const char*& in, size_t& inLeft, std::string& out)
    {
        char buffer[256];
        char* outCursor = buffer;
        size_t outLeft = sizeof buffer;
        auto* inCursor = const_cast<char*>(in);
        const size_t result = iconv(handle_, &inCursor, &inLeft, &outCursor, &outLeft);
        const int error = result == static_cast<size_t>(-1) ? errno : 0;
        in = inCursor;
        out.append(buffer, outCursor);
        return error == E2BIG ? 0 : error;
    }

    // Ends a conversion into a code page with shift states (ISO-2022 and the like).
    void finish(std::string& out)
    {
        char buffer[16];
        char* outCursor = buffer;
        size_t outLeft = sizeof buffer;
        iconv(handle_, nullptr, nullptr, &outCursor, &outLeft);
        out.append(buffer, outCursor);
    }

  private:
    iconv_t handle_;
};

std::string localeCharset()
{
    const std::string codeset = nl_langinfo(CODESET);
    // The plain C locale reports ASCII; Qt programs run UTF-8 whatever the locale says.
    if (codeset.empty() || codeset == "ANSI_X3.4-1968")
        return "UTF-8";
    return codeset;
}

} // namespace

CodePage::CodePage() : CodePage(localeCharset()) {}

CodePage::CodePage(std::string charsetName) : name_(std::move(charsetName))
{
    Converter check(name_, "UTF-8"); // fails early on a name iconv does not know
}

std::string CodePage::fromUtf16(const QString& text) const
{
    // Fixed-width input lets a character the code page lacks be skipped exactly.
    const auto codePoints = text.toUcs4();
    static_assert(sizeof(codePoints[0]) == 4);
    const char* in = reinterpret_cast<const char*>(codePoints.constData());
    size_t inLeft = codePoints.size() * 4;
    Converter converter(name_, HostUcs4);
    std::string out;
    while (inLeft > 0) {
        if (converter.step(in, inLeft, out) == EILSEQ) {
            out += '?';
            in += 4;
            inLeft -= 4;
        }
    }
    converter.finish(out);
    return out;
}

QString CodePage::toUtf16(std::string_view bytes) const
{
    const char* in = bytes.data();
    size_t inLeft = bytes.size();
    Converter converter("UTF-8", name_);
    std::string utf8;
    while (inLeft > 0) {
        const int error = converter.step(in, inLeft, utf8);
        if (error == EILSEQ || error == EINVAL) {
            utf8 += "\xEF\xBF\xBD"; // U+FFFD for a byte the code page does not define
            ++in;
            --inLeft;
        }
    }
    return QString::fromUtf8(utf8);
}

} // namespace quorlin
