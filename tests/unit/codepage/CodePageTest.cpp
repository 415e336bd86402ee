/*
 * Checks conversion between UTF-16 and a named charset in both directions, and the charset chosen
 * when no name is given. A table of Windows-1252 pairs feeds one parameterised test; the single
 * tests cover what cannot round-trip, such as unencodable characters and broken bytes. The last
 * test changes the process-wide locale.
 */
#include "codepage/CodePage.h"

#include <clocale>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>

using namespace quorlin;

namespace {

struct Windows1252Case
{
    const char* what;
    QString text;
    std::string bytes;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label on failure
// instead of the object's raw bytes.
void PrintTo(const Windows1252Case& aCase, std::ostream* out)
{
    *out << aCase.what;
}

class Windows1252 : public testing::TestWithParam<Windows1252Case>
{
};

TEST_P(Windows1252, ConvertsBothWays)
{
    const CodePage page("WINDOWS-1252");
    EXPECT_EQ(page.fromUtf16(GetParam().text), GetParam().bytes);
    EXPECT_EQ(page.toUtf16(GetParam().bytes), GetParam().text);
}

// The labels end up in the test names, so they must be unique and free of spaces. The explicit
// length 4 keeps the embedded NUL, which would otherwise end the string after "a".
INSTANTIATE_TEST_SUITE_P(
    CodePage, Windows1252,
    testing::Values(Windows1252Case{"ascii", "rock & roll", "rock & roll"},
                    Windows1252Case{"eAcute", QString(QChar(0x00E9)), "\xE9"},
                    Windows1252Case{"euro", QString(QChar(0x20AC)), "\x80"},
                    Windows1252Case{"mixed", QString::fromUtf8("caf\xC3\xA9 5\xE2\x82\xAC"),
                                    "caf\xE9 5\x80"},
                    Windows1252Case{"controlsAndNul", QString::fromLatin1("a\0\tb", 4),
                                    std::string("a\0\tb", 4)}),
    [](const auto& info) { return info.param.what; });

TEST(CodePage, CharactersTheCodePageLacksBecomeOneQuestionMarkEach)
{
    const CodePage page("WINDOWS-1252");
    // Two CJK characters, one outside the basic plane (a surrogate pair), then a known one.
    const QString text = QString::fromUtf8("\xE6\x97\xA5\xF0\xA0\x80\x80\xC3\xA9x");
    // Five UTF-16 units give four bytes: the surrogate pair is one character, so it yields one
    // question mark, not two.
    EXPECT_EQ(page.fromUtf16(text), "??\xE9x");
}

TEST(CodePage, UndefinedBytesBecomeReplacementCharacters)
{
    const CodePage page("WINDOWS-1252");
    // 0x81 is not defined in Windows-1252.
    EXPECT_EQ(page.toUtf16("a\x81z"), QString::fromUtf8("a\xEF\xBF\xBDz"));
}

TEST(CodePage, Utf8RoundTripKeepsEveryCharacter)
{
    const CodePage page("UTF-8");
    const QString text = QString::fromUtf8("\xC3\xA9\xE2\x82\xAC\xE6\x97\xA5\xF0\x9F\x8E\xAC ok");
    const std::string bytes = page.fromUtf16(text);
    EXPECT_EQ(bytes, text.toUtf8().toStdString());
    EXPECT_EQ(page.toUtf16(bytes), text);
}

TEST(CodePage, InvalidUtf8BytesDoNotStopTheConversion)
{
    const CodePage page("UTF-8");
    // The literal is split because b is a hex digit and would join the \xFF escape. The final 0xC3
    // opens a two-byte sequence that is cut short.
    EXPECT_EQ(page.toUtf16("a\xFF"
                           "b\xC3"),
              QString::fromUtf8("a\xEF\xBF\xBD"
                                "b\xEF\xBF\xBD"));
}

TEST(CodePage, UnknownNameIsRefused)
{
    EXPECT_THROW(CodePage("NO-SUCH-CHARSET-42"), std::invalid_argument);
}

TEST(CodePage, DefaultIsTheLocaleCharsetWithPlainCMappedToUtf8)
{
    // Tests run in the C locale unless the environment says otherwise.
    setlocale(LC_CTYPE, "C");
    EXPECT_EQ(CodePage().name(), "UTF-8");
    // setlocale returns null where this locale is not installed; the check is then skipped.
    if (setlocale(LC_CTYPE, "C.UTF-8") != nullptr) {
        EXPECT_EQ(CodePage().name(), "UTF-8");
    }
    setlocale(LC_CTYPE, "C");
}

} // namespace
