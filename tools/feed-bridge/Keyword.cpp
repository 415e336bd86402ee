/*
 * Converts keyword bytes to UTF-8 with iconv and finds the code page's name from the process
 * locale. checkCodePage() and keywordToUtf8() open the converter the same way, so a name that
 * passes the check is one the conversion can open. Each call has its own converter, and no
 * conversion state is shared between threads.
 */
#include "Keyword.h"

#include "BridgeError.h"

#include <cerrno>
#include <clocale>
#include <iconv.h>
#include <langinfo.h>
#include <memory>

namespace quorlin {

namespace {

struct IconvCloser
{
    void operator()(void* handle) const { iconv_close(static_cast<iconv_t>(handle)); }
};
using Iconv = std::unique_ptr<void, IconvCloser>;

Iconv openToUtf8(const std::string& codePage)
{
    iconv_t handle = iconv_open("UTF-8", codePage.c_str());
    // iconv_open() reports failure as -1, not null, so this must be tested before the handle gets
    // an owner that would close it.
    if (handle == reinterpret_cast<iconv_t>(-1))
        throw std::invalid_argument("unknown code page: " + codePage);
    return Iconv(handle);
}

} // namespace

std::string localeCodePage()
{
    // nl_langinfo() describes the locale in force, so this comes first. It changes the locale of
    // the whole process.
    std::setlocale(LC_CTYPE, "");
    const std::string codeset = nl_langinfo(CODESET);
    // The plain C locale reports ASCII; the player then runs UTF-8, as Qt programs do.
    if (codeset.empty() || codeset == "ANSI_X3.4-1968")
        return "UTF-8";
    return codeset;
}

void checkCodePage(const std::string& codePage)
{
    openToUtf8(codePage);
}

std::string keywordToUtf8(std::string_view bytes, const std::string& codePage)
{
    const Iconv converter = openToUtf8(codePage);
    auto* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    std::string out;
    // A full buffer (E2BIG) is no error: iconv has moved `in` and `inLeft` on, and the next round
    // continues there. Empty input skips the loop, though an unknown code page still throws.
    while (inLeft > 0) {
        char buffer[256];
        char* outCursor = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result =
            iconv(static_cast<iconv_t>(converter.get()), &in, &inLeft, &outCursor, &outLeft);
        // Saved at once, before append() can change errno.
        const int error = result == static_cast<size_t>(-1) ? errno : 0;
        out.append(buffer, outCursor);
        // EINVAL is a sequence cut off at the end. For "abc" and a lone 0xC3 in UTF-8, one of four
        // bytes is left, so the reason says byte 4 - 1 + 1 = 4.
        if (error == EILSEQ || error == EINVAL)
            throw BridgeError(HttpStatus::BadRequest,
                              "The keyword is not text in the code page " + codePage + " (byte " +
                                  std::to_string(bytes.size() - inLeft + 1) + ")");
    }
    return out;
}

} // namespace quorlin
