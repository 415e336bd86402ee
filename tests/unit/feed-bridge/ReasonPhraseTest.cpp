// The reason a handler gives an answer, as it reaches the status line: the head is written as
// httplib writes it, from the answer's headers, and passed through the rewrite the bridge's
// connections apply.
#include "ReasonServer.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

std::string headOf(const httplib::Response& response, const std::string& statusLine)
{
    std::string head = statusLine + "\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    return head + "\r\n";
}

struct PhraseCase
{
    const char* name;
    std::string reason;
    std::string statusLine; // as it goes out
};

void PrintTo(const PhraseCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReasonPhrase : public testing::TestWithParam<PhraseCase>
{
};

TEST_P(ReasonPhrase, ReplacesTheStandardPhraseAndLeavesNoHeaderBehind)
{
    httplib::Response response;
    response.set_header("Content-Type", "text/plain");
    setReasonPhrase(response, GetParam().reason);
    const std::string head = withReasonPhrase(headOf(response, "HTTP/1.1 502 Bad Gateway"));
    EXPECT_EQ(head, GetParam().statusLine + "\r\nContent-Type: text/plain\r\n\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, ReasonPhrase,
    testing::Values(
        PhraseCase{"plain", "framatube.org cannot be reached: Couldn't resolve host name",
                   "HTTP/1.1 502 framatube.org cannot be reached: Couldn't resolve host name"},
        // A line break would end the status line and start a header of the peer's choosing.
        PhraseCase{"lineBreaks", "one\r\nSet-Cookie: x\n", "HTTP/1.1 502 one??Set-Cookie: x?"},
        PhraseCase{"beyondAscii", "caf\xC3\xA9\t\x7F", "HTTP/1.1 502 caf????"},
        PhraseCase{"longest", std::string(MaxReasonPhraseBytes + 50, 'x'),
                   "HTTP/1.1 502 " + std::string(MaxReasonPhraseBytes, 'x')},
        PhraseCase{"nothingLeft", "   ", "HTTP/1.1 502 Bad Gateway"},
        PhraseCase{"none", "", "HTTP/1.1 502 Bad Gateway"}),
    [](const auto& info) { return info.param.name; });

TEST(ReasonPhraseHead, AnAnswerWithoutAReasonGoesOutAsWritten)
{
    const std::string head =
        "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-15/100\r\n\r\n";
    EXPECT_EQ(withReasonPhrase(head), head);
}

} // namespace
