/*
 * Covers the layers beneath the drive commands: decoding sense bytes, decoding an inquiry reply,
 * and sending a command through a device node. The first two work on byte arrays built here, while
 * the transport test opens real paths that cannot serve SCSI commands. In each, short or unusable
 * input must give a defined result: zeros, no value or an error status.
 */
#include "MmcCommands.h"
#include "SenseData.h"
#include "SgIoTransport.h"

#include <gtest/gtest.h>

using namespace quorlin;

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(SenseDataTest, ReadsFixedAndDescriptorFormats)
{
    struct Case
    {
        const char* what;
        Bytes sense;
        std::uint8_t key, asc, ascq;
    };
    // Fixed format (0x70, 0x71) has the key in the low half of byte 2 and the codes in bytes 12
    // and 13, while descriptor format (0x72) has all three in bytes 1 to 3. The top bit of the
    // first byte is ignored, so 0xF1 reads as 0x71, and 0x22 gives key 2.
    const Case cases[] = {
        {"fixed, no medium", {0x70, 0, 0x02, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0x3A, 0x00}, 2, 0x3A, 0},
        {"fixed deferred, valid bit set",
         {0xF1, 0, 0x06, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0x28, 0x00},
         6,
         0x28,
         0},
        {"fixed, too short for ASC", {0x70, 0, 0x22}, 2, 0, 0},
        {"descriptor, becoming ready", {0x72, 0x02, 0x04, 0x01, 0, 0, 0, 0}, 2, 0x04, 0x01},
        {"unknown response code", {0x7F, 0x02, 0x04, 0x01}, 0, 0, 0},
        {"empty", {}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SenseData sense = parseSense(c.sense);
        EXPECT_EQ(sense.key, c.key);
        EXPECT_EQ(sense.asc, c.asc);
        EXPECT_EQ(sense.ascq, c.ascq);
    }
}

TEST(InquiryParseTest, TrimsPaddedIdentification)
{
    // Spaces are the padding of the text fields: vendor is 8 bytes from 8, product 16 bytes from
    // 16. The product here ends in one space, which must be gone from the result.
    Bytes data(36, ' ');
    data[0] = 0x05;
    const std::string vendor = "TSSTcorp", product = "CDDVDW SH-224DB ";
    std::copy(vendor.begin(), vendor.end(), data.begin() + 8);
    std::copy(product.begin(), product.end(), data.begin() + 16);

    const auto inquiry = mmc::parseInquiry(data);
    ASSERT_TRUE(inquiry);
    EXPECT_EQ(inquiry->peripheralType, mmc::device_type::CdDvd);
    EXPECT_EQ(inquiry->vendor, "TSSTcorp");
    EXPECT_EQ(inquiry->product, "CDDVDW SH-224DB");
    EXPECT_FALSE(mmc::parseInquiry(std::span(data).first(20)));
}

// SG_IO refused at either end (no node; a node that is no SCSI device) is a transport error,
// never an exception or a good status.
TEST(SgIoTransportTest, UnusableNodesGiveTransportErrors)
{
    for (const char* node : {"/nonexistent/sr0", "/dev/null"}) {
        SCOPED_TRACE(node);
        SgIoTransport transport(node);
        std::vector<std::uint8_t> data(36);
        const ScsiResult result = transport.execute(mmc::inquiry(), data, 1000);
        EXPECT_EQ(result.status, ScsiStatus::TransportError);
        EXPECT_EQ(result.transferred, 0u);
    }
    EXPECT_FALSE(SgIoTransport("/nonexistent/sr0").isOpen());
}

} // namespace
