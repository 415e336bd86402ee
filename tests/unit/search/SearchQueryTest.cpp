/*
 * Checks how a keyword becomes part of the feed's address. Encoding works byte by byte: a byte
 * either passes or becomes a percent sign with two hexadecimal digits. The address then combines
 * host, encoded keyword and a start index computed from the page number.
 */
#include "search/SearchQuery.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

struct EncodingCase
{
    std::string keyword;
    std::string expected;
};

class KeywordEncoding : public testing::TestWithParam<EncodingCase>
{
};

TEST_P(KeywordEncoding, GivesTheQueryValue)
{
    EXPECT_EQ(encodeQueryValue(GetParam().keyword), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, KeywordEncoding,
    testing::Values(EncodingCase{" cats ", "%20cats%20"},
                    EncodingCase{"rock & roll", "rock%20&%20roll"}, EncodingCase{"50%", "50%25"},
                    EncodingCase{"[x]", "%5Bx%5D"}, EncodingCase{"a+b", "a+b"},
                    EncodingCase{"\xE9", "%E9"},        // e-acute in Windows-1252
                    EncodingCase{"\x80", "\x80"},       // euro sign in Windows-1252
                    EncodingCase{"\x7F", "\x7F"},       // DEL passes, unlike a form encoder
                    EncodingCase{"\x81\xFF", "%81%FF"}, // above 128 is encoded
                    EncodingCase{"*#<>", "%2A%23%3C%3E"}, EncodingCase{"?/=\"", "?/=\""},
                    EncodingCase{std::string("\0\t\x1F", 3), "%00%09%1F"}, EncodingCase{"", ""}));

TEST(KeywordEncoding, EveryByteGivesOnlySafeCharacters)
{
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string encoded = encodeQueryValue(all);
    // Read as unsigned, since with a signed char the byte 0x80 would be negative and fail the
    // lower limit. The seven encoded exceptions are the six characters searched for here and the
    // percent sign, giving 89 + 501 = 590 bytes.
    for (unsigned char c : encoded) {
        EXPECT_GE(c, 33);
        EXPECT_EQ(std::string("*#<>[]").find(static_cast<char>(c)), std::string::npos);
    }
    // 89 bytes (33..128 less the seven) pass as they are, the other 167 take three bytes each.
    EXPECT_EQ(encoded.size(), 89u + 167u * 3u);
}

TEST(QueryAddress, CountsStartIndexInPagesOfTwenty)
{
    // Pages count from 0 and results from 1, so the start index is page * 20 + 1: 1, 21, 41.
    EXPECT_EQ(queryAddress("http://feeds.test", "rock & roll", 0),
              "http://feeds.test/feeds/api/videos?vq=rock%20&%20roll&start-index=1&max-results=20");
    EXPECT_EQ(queryAddress("http://f", "a", 1),
              "http://f/feeds/api/videos?vq=a&start-index=21&max-results=20");
    EXPECT_EQ(queryAddress("http://f", "a", 2),
              "http://f/feeds/api/videos?vq=a&start-index=41&max-results=20");
}

TEST(QueryAddress, LastPageIndexDoesNotOverflow)
{
    // 2147483647 * 20 + 1 is 42949672941, beyond 32 bits, so the page must be widened before it is
    // multiplied.
    EXPECT_EQ(queryAddress("http://f", "a", 2147483647),
              "http://f/feeds/api/videos?vq=a&start-index=42949672941&max-results=20");
}

} // namespace
