// The choice of video source: which texts are sources, how the file keeps one, and that the
// environment wins over it.
#include "VideoSourceChoice.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

struct SourceCase
{
    const char* text;
    bool valid;
};

class SourceText : public testing::TestWithParam<SourceCase>
{
};

TEST_P(SourceText, IsASourceOnlyWhenItNamesOne)
{
    EXPECT_EQ(isValidSource(QString::fromUtf8(GetParam().text)), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Texts, SourceText,
                         testing::Values(SourceCase{"federation", true}, SourceCase{"demo", true},
                                         SourceCase{"https://framatube.org", true},
                                         SourceCase{"http://127.0.0.2:9000/", true},
                                         SourceCase{"Federation", false}, SourceCase{"", false},
                                         SourceCase{"framatube.org", false},
                                         SourceCase{"ftp://framatube.org", false},
                                         SourceCase{"file:///etc/passwd", false},
                                         SourceCase{"https://", false},
                                         SourceCase{"https://user:secret@framatube.org", false},
                                         SourceCase{"https://frama tube.org", false},
                                         SourceCase{"javascript:alert(1)", false}));

class SavedSource : public testing::Test
{
  protected:
    QString folder() const { return dir_.path() + u'/'; }
    void write(const QByteArray& bytes)
    {
        QFile file(folder() + QLatin1String(SourceFileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void TearDown() override { qunsetenv(SourceVariable); }

    QTemporaryDir dir_;
};

TEST_F(SavedSource, WithoutAFileTheFederationIsTheSource)
{
    EXPECT_EQ(savedSource(folder()), QLatin1String(FederationSource));
}

TEST_F(SavedSource, AChoiceSavedIsReadBackIntoAFolderMadeForIt)
{
    const QString nested = folder() + QStringLiteral("quorlin-player/");
    QString failure;
    ASSERT_TRUE(saveSource(nested, QStringLiteral("https://framatube.org"), &failure))
        << failure.toStdString();
    EXPECT_EQ(savedSource(nested), QStringLiteral("https://framatube.org"));
    ASSERT_TRUE(saveSource(nested, QLatin1String(DemoSource), &failure));
    EXPECT_EQ(savedSource(nested), QLatin1String(DemoSource));
}

TEST_F(SavedSource, AFileThatHoldsNoSourceGivesTheFederation)
{
    for (const QByteArray& bytes :
         {QByteArray("gopher://old.example\n"), QByteArray("\xff\xfe\x00"), QByteArray(4096, 'a'),
          QByteArray()}) {
        write(bytes);
        EXPECT_EQ(savedSource(folder()), QLatin1String(FederationSource)) << bytes.left(20).data();
    }
}

TEST_F(SavedSource, TheEnvironmentWinsWhenItNamesASource)
{
    write("demo\n");
    qputenv(SourceVariable, "https://tube.example");
    EXPECT_EQ(startingSource(folder()), QStringLiteral("https://tube.example"));
    qputenv(SourceVariable, "not a source");
    EXPECT_EQ(startingSource(folder()), QLatin1String(DemoSource));
    qunsetenv(SourceVariable);
    EXPECT_EQ(startingSource(folder()), QLatin1String(DemoSource));
}

TEST_F(SavedSource, AFolderThatCannotBeWrittenSaysWhy)
{
    write("demo\n");
    // The file stands where the folder would have to be.
    const QString blocked = folder() + QLatin1String(SourceFileName) + u'/';
    QString failure;
    EXPECT_FALSE(saveSource(blocked, QLatin1String(FederationSource), &failure));
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_EQ(savedSource(folder()), QLatin1String(DemoSource));
}

} // namespace
