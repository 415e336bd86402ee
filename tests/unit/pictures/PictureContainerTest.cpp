/*
 * Checks the pictures built into the program by taking their bytes from the store and decoding
 * them with Qt. The parameterised test compares format and size for each picture, and two others
 * sample single pixels to tell the right image from another of the same size. The remaining tests
 * cover lookup: case does not matter, spaces do, and an unknown name gives empty bytes.
 */
#include "pictures/PictureContainer.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

struct StoredPicture
{
    const char* name;
    QByteArray format;
    QSize size;
};

class StoredPictures : public ::testing::TestWithParam<StoredPicture>
{
};

TEST_P(StoredPictures, DecodeToTheirFormatAndSize)
{
    const StoredPicture expected = GetParam();
    const PictureContainer store;
    const std::string bytes = store.bytes(expected.name);
    // The buffer reads from this array without owning it, so the array must outlive both buffer
    // and reader.
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer); // format from the first bytes, as the viewer does
    EXPECT_EQ(reader.format(), expected.format);
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), expected.size);
}

// The picture's name becomes the end of the test's name, so it must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(PictureContainer, StoredPictures,
                         ::testing::Values(StoredPicture{"background", "jpeg", {272, 478}},
                                           StoredPicture{"arrow", "gif", {11, 13}},
                                           StoredPicture{"image1", "jpeg", {263, 462}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureContainer, ArrowHasTransparentFieldAndWhiteTriangle)
{
    const std::string bytes = PictureContainer().bytes("arrow");
    const QImage arrow = QImage::fromData(QByteArray(bytes.data(), qsizetype(bytes.size())));
    ASSERT_FALSE(arrow.isNull());
    // The picture is 11 by 13, so these are its top right and bottom left corners, and (3, 6) lies
    // at mid-height inside the triangle.
    EXPECT_EQ(qAlpha(arrow.pixel(10, 0)), 0);
    EXPECT_EQ(qAlpha(arrow.pixel(0, 12)), 0);
    EXPECT_EQ(arrow.pixelColor(3, 6), QColor(Qt::white));
}

TEST(PictureContainer, BackgroundIsDarkWithLighterShapeOnTheLeft)
{
    const std::string bytes = PictureContainer().bytes("background");
    const QImage background = QImage::fromData(QByteArray(bytes.data(), qsizetype(bytes.size())));
    ASSERT_FALSE(background.isNull());
    // One point is low on the left, the other high on the right. The limits work together: with a
    // field of 20, the shape must lie between 31 and 63, so it is lighter yet still dark.
    const int shape = qGray(background.pixel(20, 400));
    const int field = qGray(background.pixel(260, 20));
    EXPECT_LT(field, 24);
    EXPECT_LT(shape, 64);
    EXPECT_GT(shape, field + 10);
}

TEST(PictureContainer, FindsNamesWithoutRegardToCase)
{
    const PictureContainer store;
    EXPECT_TRUE(store.contains("Background"));
    EXPECT_TRUE(store.contains("ARROW"));
    // Two empty results would also be equal. That image1 has content is shown by the decoding
    // test.
    EXPECT_EQ(store.bytes("ImAgE1"), store.bytes("image1"));
    EXPECT_FALSE(store.bytes("BACKGROUND").empty());
}

TEST(PictureContainer, UnknownNameGivesNothing)
{
    const PictureContainer store;
    EXPECT_FALSE(store.contains("thumbnail"));
    EXPECT_TRUE(store.bytes("thumbnail").empty());
    EXPECT_FALSE(store.contains(" background")); // names are not trimmed by the store
}

} // namespace
