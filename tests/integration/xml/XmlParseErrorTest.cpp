// What the user reads when a body is not a well-formed document.
#include "xml/XmlDocument.h"

#include <QString>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace quorlin;

using testing::HasSubstr;

namespace {

// The three parts of the message, in order: the reason, a line field such as "Line: 3", and the
// start of the faulty source line.
struct ParsedError
{
    std::string reason;
    std::string lineField;
    std::string sourceText;
};

// Splits the message at its two line breaks; fails the test when the layout is wrong.
ParsedError parseError(const std::string& source)
{
    const auto document = createXmlDocument();
    document->setXml(source);
    // Stays empty when activate does not throw, so a source that parses by mistake fails the
    // layout check below.
    std::string text;
    try {
        document->activate();
    } catch (const XmlError& error) {
        text = error.what();
    }
    const auto first = text.find("\r\n");
    // Without a first break the search starts at 0, because adding 2 to npos would wrap around.
    const auto second = text.find("\r\n", first == std::string::npos ? 0 : first + 2);
    if (first == std::string::npos || second == std::string::npos) {
        // Not a fatal assertion, since those cannot be used in a function that returns a value.
        // The caller gets empty fields and goes on.
        ADD_FAILURE() << "not reason CR LF line CR LF text: [" << text << "]";
        return {};
    }
    // With a reason of 8 characters the first break is at 8 and "Line: 3" starts at 10; the second
    // break is at 17, so the length is 17 - 8 - 2 = 7 and the source text starts at 19.
    return {text.substr(0, first), text.substr(first + 2, second - first - 2),
            text.substr(second + 2)};
}

// reasonPart is a fragment of the expected reason, while line and sourceText must match exactly;
// lines count from 1.
struct ErrorCase
{
    const char* name;
    std::string source;
    const char* reasonPart;
    int line;
    std::string sourceText;
};

void PrintTo(const ErrorCase& errorCase, std::ostream* out)
{
    *out << errorCase.name;
}

class ParseError : public testing::TestWithParam<ErrorCase>
{
};

TEST_P(ParseError, GivesReasonLineAndTheStartOfThatLine)
{
    const ParsedError error = parseError(GetParam().source);
    // An empty fragment is found in any string, so such a case would pass without checking the
    // reason.
    ASSERT_STRNE(GetParam().reasonPart, "") << "every case names its reason";
    EXPECT_THAT(error.reason, HasSubstr(GetParam().reasonPart));
    // libxml2 ends its messages with a line feed, which has to be gone before the reason goes into
    // the message.
    EXPECT_FALSE(error.reason.ends_with('\n'));
    EXPECT_EQ(error.lineField, "Line: " + std::to_string(GetParam().line));
    EXPECT_EQ(error.sourceText, GetParam().sourceText);
}

// "longLineCutAt40" expects "<title>", 7 characters, and 33 of the 60 x, 40 together. Leading
// blanks stay and the line break is left out, as "tagMismatch" shows. In the Latin-1 case the byte
// E9 comes back as C3 A9, so the quoted line is decoded too.
INSTANTIATE_TEST_SUITE_P(
    XmlDocument, ParseError,
    testing::Values(ErrorCase{"tagMismatch", "<feed>\r\n  <entry>\r\n  </feed>\r\n", "mismatch", 3,
                              "  </feed>"},
                    ErrorCase{"longLineCutAt40",
                              "<feed>\n<title>" + std::string(60, 'x') + "</titel>\n</feed>",
                              "mismatch", 2, "<title>" + std::string(33, 'x')},
                    ErrorCase{"htmlInsteadOfFeed",
                              "<html>\n<body>\n<p>Service unavailable<br></p>\n</body>\n</html>\n",
                              "mismatch", 3, "<p>Service unavailable<br></p>"},
                    ErrorCase{"bareAmpersand", "<feed>\n<title>rock & roll</title>\n</feed>",
                              "EntityRef: no name", 2, "<title>rock & roll</title>"},
                    ErrorCase{"truncatedBody", "<feed>\n<entry>\n<title>cut",
                              "Premature end of data", 3, "<title>cut"},
                    ErrorCase{"notXmlAtAll", "Service Unavailable", "Start tag expected", 1,
                              "Service Unavailable"},
                    ErrorCase{"latin1LineShownAsText",
                              "<?xml version='1.0' encoding='iso-8859-1'?>\n<t>\xE9</x>",
                              "mismatch", 2, "<t>\xC3\xA9</x>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlDocument, EmptyBodyIsAnError)
{
    const ParsedError error = parseError("");
    EXPECT_THAT(error.reason, HasSubstr("empty"));
    EXPECT_EQ(error.sourceText, "");
}

TEST(XmlDocument, ErrorReportsTheFirstFaultNotALaterOne)
{
    // Several faults; libxml2 goes on after the first, the message must not.
    const ParsedError error = parseError("<a>\n<b></c>\n<d></e>\n");
    EXPECT_EQ(error.lineField, "Line: 2");
    EXPECT_EQ(error.sourceText, "<b></c>");
}

} // namespace
