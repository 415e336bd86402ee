// What is dragged onto the window's video pane, under a real X server with real libmpv behind
// the pane: the drag is taken only for what can play, a dropped clip plays there with the
// pane's controls and its name on the desktop, and anything else is refused in the picture.
#include "MainFormFixture.h"
#include "MediaTestSupport.h"
#include "Present.h"
#include "mpv/MpvVideoWidget.h"
#include "playback/PlaybackControls.h"
#include "videopane/MovieView.h"
#include "videopane/VideoControlStrip.h"
#include "widgets/OfficePager.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QTest>

using namespace quorlin;

namespace {

using namespace std::chrono_literals;

constexpr int SearchPage = 1;

std::unique_ptr<QMimeData> carrying(const QList<QUrl>& urls, const QString& text = {})
{
    auto data = std::make_unique<QMimeData>();
    if (!urls.isEmpty())
        data->setUrls(urls);
    else
        data->setText(text);
    return data;
}

class PaneDrop : public MainFormFixture
{
  protected:
    void SetUp() override
    {
        createMovies = makeFlashPlayerFactory();
        createMediaControls = [this](std::vector<DesktopPlayer> players, MediaControlsHooks) {
            desktop = std::move(players);
            return std::unique_ptr<MediaControls>();
        };
        startForm();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        handle([this] { form->OfficePager->changeActivePage(SearchPage); });
        clip = QUrl::fromLocalFile(testMediaDir() + "clip.webm");
    }
    // Before the window: the pane's retired views are let go of with it.
    void TearDown() override { form.reset(); }

    std::vector<DesktopPlayer> desktop; // the players the desktop's controls were given
    MovieView& pane()
    {
        return present(qobject_cast<MovieView*>(form->FlashPlayer->widget()), "pane");
    }
    QPoint middle() { return pane().rect().center(); }

    // Whether the pane takes the drag while it hovers, as Qt asks it when the pointer enters.
    bool takesDrag(const QMimeData& data)
    {
        QDragEnterEvent enter(middle(), Qt::CopyAction, &data, Qt::LeftButton, {});
        enter.setAccepted(true); // only the pane's own answer counts
        QApplication::sendEvent(&pane(), &enter);
        return enter.isAccepted();
    }
    void dropOnPane(const QMimeData& data)
    {
        QDropEvent drop(middle(), Qt::CopyAction, &data, Qt::LeftButton, {});
        // Straight to the pane: QApplication hands a drop only to the target of a drag its own
        // drag manager runs (the end-to-end test makes a real one).
        static_cast<QObject&>(pane()).event(&drop);
    }
    bool messageShows(const QString& text)
    {
        const QLabel* message = pane().cannotPlayMessage();
        return message && message->isVisible() && message->text() == text;
    }

    QUrl clip;
};

TEST_F(PaneDrop, TheDragIsTakenOnlyForWhatCanPlay)
{
    const struct
    {
        const char* name;
        std::unique_ptr<QMimeData> data;
        bool taken;
    } cases[] = {
        {"a file", carrying({clip}), true},
        {"a web address", carrying({QUrl("https://videos.test/a.webm")}), true},
        {"a web address as text", carrying({}, "http://videos.test/a.webm"), true},
        {"ftp", carrying({QUrl("ftp://videos.test/a.webm")}), false},
        {"text", carrying({}, "funny cats"), false},
        {"two files", carrying({clip, clip}), false},
    };
    for (const auto& row : cases)
        EXPECT_EQ(takesDrag(*row.data), row.taken) << row.name;
}

TEST_F(PaneDrop, ADroppedClipPlaysWithThePanesControlsAndItsName)
{
    form->FlashPlayer->setTag(21);
    const QWidget* before = form->FlashPlayer->widget();
    dropOnPane(*carrying({clip}));
    ASSERT_TRUE(waitUntil([&] { return form->FlashPlayer->widget() != before; }))
        << "the control was not replaced";
    EXPECT_EQ(form->FlashPlayer->tag(), 21);
    ASSERT_TRUE(waitUntil([&] { return pane().isPlaying(); }));
    EXPECT_TRUE(pane().hasUserControls());
    ASSERT_TRUE(waitUntil([&] { return pane().videoWidget() != nullptr; }));
    const QImage first = present(pane().videoWidget(), "video widget").grabFramebuffer();
    EXPECT_TRUE(waitUntil(
        [&] { return present(pane().videoWidget(), "video widget").grabFramebuffer() != first; },
        5s))
        << "the picture stands still";

    QTest::mouseMove(pane().videoWidget(), middle() + QPoint(5, 0));
    QTest::mouseMove(pane().videoWidget(), middle() + QPoint(9, 3));
    ASSERT_NE(pane().controlStrip(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return pane().controlStrip()->isVisible(); }));

    // What the desktop's controls are handed of the pane: its playback, started, and the name.
    ASSERT_EQ(desktop.size(), 2u);
    ASSERT_EQ(desktop[0].playback, form->FlashPlayer->playback());
    ASSERT_TRUE(waitUntil([&] { return desktop[0].playback->hasStarted(); }));
    EXPECT_EQ(desktop[0].describe().title, QStringLiteral("clip.webm"));
}

TEST_F(PaneDrop, WhatCannotPlayIsRefusedInThePicture)
{
    const QString refusal = QStringLiteral("Only a file or an http(s) address can be played here");
    for (const auto& data : {carrying({QUrl("ftp://videos.test/a.webm")}), carrying({}, "cats")}) {
        const QWidget* before = form->FlashPlayer->widget();
        dropOnPane(*data);
        ASSERT_TRUE(waitUntil([&] { return messageShows(refusal); })) << data->text().toStdString();
        EXPECT_EQ(form->FlashPlayer->widget(), before) << "a refusal replaced the control";
        EXPECT_EQ(pane().cannotPlayMessage()->geometry(), pane().stage()->rect());
    }
    // It gives way again: the placeholder goes on under it.
    EXPECT_TRUE(waitUntil([&] { return !pane().cannotPlayMessage()->isVisible(); }, 10s));
    EXPECT_TRUE(errors.empty());
}

} // namespace
