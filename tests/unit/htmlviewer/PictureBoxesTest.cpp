/*
 * Checks the three steps a picture goes through between its bytes and the page, and the cache
 * beside them. decodePicture() turns bytes into an image no larger than its box needs,
 * pictureBoxSize() works out that box from the attributes and the natural size, and
 * framedPicture() or missingPictureBox() draws what is shown. The PictureCache tests count time in
 * loads, so uses and insertions stand between beginLoad() and endLoad(), and ageing happens by the
 * number given to endLoad().
 */
#include "htmlviewer/PictureBoxes.h"

#include "htmlviewer/PictureCache.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <limits>

using namespace quorlin;

namespace {

std::string encoded(const QImage& image, const char* format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data.toStdString();
}

// The sides differ, so a swap of width and height shows, and the 2 to 1 proportion keeps the
// expected sizes whole.
QImage sample()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    return image;
}

// The parameter is the name of the format to encode with. decodePicture() is not told it and has
// to find the format from the bytes.
class DecodedByFirstBytes : public ::testing::TestWithParam<const char*>
{
};

TEST_P(DecodedByFirstBytes, GivesThePicture)
{
    const DecodedPicture decoded = decodePicture(encoded(sample(), GetParam()));
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.image.size(), QSize(40, 20));
    // With no box given, the image is decoded at the size of the file, so both sizes agree.
    EXPECT_EQ(decoded.naturalSize, QSize(40, 20));
}

INSTANTIATE_TEST_SUITE_P(PictureBoxes, DecodedByFirstBytes,
                         ::testing::Values("PNG", "JPEG", "BMP"));

TEST(PictureBoxes, GifDecodes)
{
    // Qt writes no GIF; this is a 1 x 1 GIF89a by hand.
    const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                          "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                          "\x02\x02\x44\x01\x00;",
                          43);
    EXPECT_EQ(decodePicture(gif).image.size(), QSize(1, 1));
}

TEST(PictureBoxes, NothingUsableGivesNoPicture)
{
    const std::string png = encoded(sample(), "PNG");
    // The PNG cut to 30 bytes and the text starting with BM begin like real pictures, so the right
    // first bytes are not enough. Qt can read PPM, so it is the code's own choice of formats that
    // turns the last one away.
    for (const std::string& bytes :
         {std::string(), std::string("<html>404 Not Found</html>"), png.substr(0, 30),
          std::string("BMxxxxxxxxxxxxxxxxxxxxxxxxxxxx"),
          encoded(sample(), "PPM")}) // a real picture, but not one of the four formats
        EXPECT_TRUE(decodePicture(bytes).isNull()) << bytes.substr(0, 8);
}

TEST(PictureBoxes, BoxFollowsTheAttributesAndTheProportions)
{
    const QSize picture(40, 20);
    // One given side sets the other by proportion: 70 * 20 / 40 = 35, and 10 * 40 / 20 = 20. When
    // both are given they are taken as they are, even if that distorts the picture.
    EXPECT_EQ(pictureBoxSize(70, std::nullopt, picture), QSize(70, 35));
    EXPECT_EQ(pictureBoxSize(std::nullopt, 10, picture), QSize(20, 10));
    EXPECT_EQ(pictureBoxSize(5, 6, picture), QSize(5, 6));
    EXPECT_EQ(pictureBoxSize(std::nullopt, std::nullopt, picture), QSize(40, 20));
    EXPECT_EQ(pictureBoxSize(70, std::nullopt, QSize()), QSize(70, 70)); // missing: square
}

// Any document may ask for any size: a side times the picture's other side does not fit in an
// int (600000000 * 20), and no box grows past MaxPictureBoxSide.
TEST(PictureBoxes, HugeSidesAreWorkedOutWithoutOverflowAndClamped)
{
    constexpr int Max = MaxPictureBoxSide;
    constexpr int Huge = 600000000;
    constexpr int Largest = std::numeric_limits<int>::max();
    const QSize picture(40, 20);
    const QSize tall(1, 65536);
    struct Case
    {
        std::optional<int> width, height;
        QSize picture;
        QSize expected;
    };
    const QSize missing;
    // The proportion is worked out from the side as asked and clamped afterwards. Twice Max at 2
    // to 1 gives a height of Max; clamping the width first would give Max / 2, as in the last
    // case, where the width is exactly Max.
    const Case cases[] = {
        {Huge, std::nullopt, missing, QSize(Max, Max)},
        {Huge, std::nullopt, picture, QSize(Max, Max)},
        {std::nullopt, Largest, picture, QSize(Max, Max)},
        {Largest, Largest, picture, QSize(Max, Max)},
        {2 * Max, std::nullopt, picture, QSize(Max, Max)},
        {70, std::nullopt, tall, QSize(70, Max)},
        {std::nullopt, std::nullopt, tall, QSize(1, Max)},
        {Max, std::nullopt, picture, QSize(Max, Max / 2)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureBoxSize(c.width, c.height, c.picture), c.expected)
            << c.width.value_or(-1) << " x " << c.height.value_or(-1);
    // The border is added on both sides, so its sum with the box must not overflow either.
    EXPECT_EQ(framedPicture(sample(), QSize(70, 35), Largest, Qt::white).size(), QSize(Max, Max));
}

TEST(PictureBoxes, MissingBoxIsFramedWithTheMarkInside)
{
    const QImage box = missingPictureBox({70, 70});
    EXPECT_EQ(box.size(), QSize(70, 70));
    EXPECT_NE(qAlpha(box.pixel(0, 35)), 0);  // frame
    EXPECT_NE(qAlpha(box.pixel(69, 35)), 0); // frame
    EXPECT_EQ(qAlpha(box.pixel(40, 40)), 0); // open inside
    // Counts the reddish pixels in a 16 x 16 square at the top left. More than a few must be
    // there, but the exact shape of the mark is left open.
    int red = 0;
    for (int y = 2; y < 18; ++y)
        for (int x = 2; x < 18; ++x)
            red += QColor(box.pixel(x, y)).red() > 150 && QColor(box.pixel(x, y)).green() < 80;
    EXPECT_GT(red, 10);
}

TEST(PictureBoxes, FramedPictureAddsTheBorderOutside)
{
    const QImage framed = framedPicture(sample(), {70, 35}, 1, Qt::white);
    // The border of 1 lies on all four sides around the box, so 70 x 35 grows to 72 x 37 and the
    // picture loses nothing.
    EXPECT_EQ(framed.size(), QSize(72, 37));
    EXPECT_EQ(QColor(framed.pixel(0, 0)), QColor(Qt::white));
    EXPECT_EQ(QColor(framed.pixel(36, 18)), QColor(0, 0, 255));
}

// A thumbnail as a feed's server sends it, far larger than the list shows it.
TEST(PictureBoxes, DecodedAtTheSizeShownTimesThePixelRatioNeverLarger)
{
    QImage thumbnail(480, 360, QImage::Format_RGB32);
    thumbnail.fill(QColor(0, 160, 0));
    const std::string jpeg = encoded(thumbnail, "JPEG");
    struct Case
    {
        PictureBoxRequest box;
        qreal pixelRatio;
        QSize decoded;
    };
    // The box is rounded before the ratio is applied: 360 * 70 / 480 = 52.5 becomes 52, and a
    // ratio of 2 gives 104, not 105. Each side is limited to the file's own by itself, and a width
    // of 0 still gives one pixel.
    const Case cases[] = {
        {{70, std::nullopt}, 1, {70, 52}},    // the result list's thumbnail
        {{70, std::nullopt}, 2, {140, 104}},  // the same on a screen of twice the density
        {{70, std::nullopt}, 1.5, {105, 78}}, // fractions round up
        {{std::nullopt, std::nullopt}, 1, {480, 360}},
        {{1000, std::nullopt}, 1, {480, 360}}, // never larger than the file
        {{70, 1000}, 1, {70, 360}},            // nor on one side
        {{0, std::nullopt}, 1, {1, 1}},
    };
    for (const Case& c : cases) {
        const DecodedPicture decoded = decodePicture(jpeg, c.box, c.pixelRatio);
        EXPECT_EQ(decoded.image.size(), c.decoded)
            << c.box.width.value_or(-1) << " x " << c.box.height.value_or(-1) << " at "
            << c.pixelRatio;
        // The natural size stays that of the file however small the image was decoded, so a box
        // can still be worked out from it later.
        EXPECT_EQ(decoded.naturalSize, QSize(480, 360));
        EXPECT_EQ(QColor(decoded.image.pixel(0, 0)).green() / 16, 10);
    }
}

TEST(PictureBoxes, FramedAtThePixelRatio)
{
    const QImage framed = framedPicture(sample(), {70, 35}, 1, Qt::white, 2);
    // Border and box are both scaled: (70 + 2) * 2 = 144 and (35 + 2) * 2 = 74. The border is thus
    // two pixels thick, and the picture starts at pixel 2.
    EXPECT_EQ(framed.size(), QSize(144, 74));
    EXPECT_EQ(framed.deviceIndependentSize().toSize(), QSize(72, 37));
    EXPECT_EQ(QColor(framed.pixel(1, 1)), QColor(Qt::white));
    EXPECT_EQ(QColor(framed.pixel(2, 2)), QColor(0, 0, 255));
}

DecodedPicture decodedOfSize(QSize size)
{
    // This format takes 4 bytes a pixel, so the sizes in the cache tests follow directly: 40 x 20
    // is 3200 bytes.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    return {image, size};
}

TEST(PictureCache, HoldsAtMostItsBytesDroppingTheLeastRecentlyUsed)
{
    const DecodedPicture picture = decodedOfSize({40, 20});
    // Room for exactly three pictures, 9600 bytes. The use of "a" in the second load makes "b" the
    // oldest, so "b" makes way for "d".
    PictureCache cache(3 * picture.image.sizeInBytes());
    cache.beginLoad();
    cache.insert("a", picture);
    cache.insert("b", picture);
    cache.insert("c", picture);
    cache.endLoad(5);
    cache.beginLoad();
    EXPECT_FALSE(cache.use("a").isNull());
    cache.insert("d", picture);
    EXPECT_FALSE(cache.contains("b")); // used longest ago
    EXPECT_TRUE(cache.contains("a") && cache.contains("c") && cache.contains("d"));
    EXPECT_EQ(cache.heldBytes(), 3 * picture.image.sizeInBytes());

    // 40 x 61 needs 9760 bytes, one row more than the cache can hold. It is turned away without
    // pushing out the others.
    cache.insert("large", decodedOfSize({40, 61}));
    EXPECT_FALSE(cache.contains("large")); // more than the whole cache: never kept
    EXPECT_TRUE(cache.contains("c"));
    cache.endLoad(5);
    // Only "d" is used from here on. "a" was last used in the second load, so the last of these
    // six is its sixth unused load, one more than the five allowed.
    for (int load = 0; load < 6; ++load) {
        cache.beginLoad();
        cache.use("d");
        cache.endLoad(5);
    }
    EXPECT_EQ(cache.heldBytes(), picture.image.sizeInBytes()); // a, c dropped by their age
}

TEST(PictureCache, TheShippedBoundIs32MiB)
{
    PictureCache cache;
    const DecodedPicture half = decodedOfSize({2048, 2048}); // 16 MiB
    cache.beginLoad();
    // Two halves fill the bound exactly and both stay. Four bytes more push out "a", even though
    // it was inserted in the same load.
    cache.insert("a", half);
    cache.insert("b", half);
    EXPECT_TRUE(cache.contains("a") && cache.contains("b"));
    cache.insert("c", decodedOfSize({1, 1}));
    EXPECT_FALSE(cache.contains("a"));
    EXPECT_TRUE(cache.contains("b") && cache.contains("c"));
}

TEST(PictureCache, DropsAPictureUnusedForMoreThanKeepLoads)
{
    const DecodedPicture picture = decodedOfSize({40, 20});
    PictureCache cache;
    cache.beginLoad();
    cache.insert("a", picture);
    cache.insert("b", picture);
    cache.endLoad(2);
    for (int load = 0; load < 2; ++load) {
        cache.beginLoad();
        // The other spelling finds "b", as case and outer blanks do not count in a key, and each
        // use starts its age afresh.
        EXPECT_FALSE(cache.use(" B ").isNull());
        cache.endLoad(2);
    }
    EXPECT_TRUE(cache.contains("a")); // unused for two loads: kept
    cache.beginLoad();
    cache.endLoad(2);
    EXPECT_FALSE(cache.contains("a")); // the third in a row drops it
    EXPECT_TRUE(cache.contains("b"));
}

} // namespace
