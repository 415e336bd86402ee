/*
 * Shows a disc's chapter position and offers its titles, audio tracks and subtitles as popup
 * menus. The setters redraw the row from the values they are given, and clicks leave as signals;
 * the bar itself keeps no record of the disc. The three popups share one path: fillTracks adds the
 * tracks to any leading entries, and fillChoices rebuilds the menu and the button's text.
 */
#include "DiscNavigationBar.h"

#include "playback/ClockText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

namespace quorlin {

namespace {

// The row shares the bar's 270 pixels: a language name longer than this is cut with "…".
constexpr int TrackButtonMaxWidth = 78;

QToolButton* choiceButton(QWidget* parent, const char* objectName, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setAccessibleName(name);
    button->setToolTip(name);
    // Clicking the button does not take the keyboard focus away from the widget that has it.
    button->setFocusPolicy(Qt::NoFocus);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMaximumWidth(TrackButtonMaxWidth);
    button->setMenu(new QMenu(button));
    return button;
}

// Fills the button's popup with one checkable entry per choice; the button shows the chosen.
void fillChoices(QToolButton* button, const QList<std::pair<int, QString>>& choices, int chosen,
                 const std::function<void(int)>& choose)
{
    QMenu* menu = button->menu();
    // Clearing deletes the actions the menu owns, and their connections with them, so refilling
    // does not pile up handlers.
    menu->clear();
    QString shown;
    for (const auto& [value, text] : choices) {
        QAction* action = menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(value == chosen);
        if (value == chosen)
            shown = text;
        // triggered comes from the user's activation and not from setChecked, so refilling the
        // menu reports no choice. The lambda holds copies because it runs long after this call has
        // returned.
        QObject::connect(action, &QAction::triggered, button,
                         [choose, value = value] { choose(value); });
    }
    // Of the 78 pixels allowed, 66 are left for the text. If no choice matches, the text is empty.
    button->setText(
        button->fontMetrics().elidedText(shown, Qt::ElideRight, TrackButtonMaxWidth - 12));
    button->setEnabled(!choices.isEmpty());
}

// The tracks after the choices that come first; the selected one is chosen, else the first.
void fillTracks(QToolButton* button, QList<std::pair<int, QString>> choices,
                const QList<DiscTrack>& tracks, const std::function<void(int)>& choose)
{
    // With subtitles this starts as 0, the "No subtitles" entry. Given tracks 1 and 2 with 2
    // selected, the result is 2; with neither selected it stays 0.
    int chosen = choices.isEmpty() ? 0 : choices.front().first;
    for (const DiscTrack& track : tracks) {
        choices.push_back({track.id, track.name});
        if (track.selected)
            chosen = track.id;
    }
    fillChoices(button, choices, chosen, choose);
}

} // namespace

DiscNavigationBar::DiscNavigationBar(QWidget* parent)
    : QWidget(parent), previousChapter_(new QToolButton(this)), chapter_(new QLabel(this)),
      nextChapter_(new QToolButton(this)), title_(choiceButton(this, "titleButton", tr("Title"))),
      audio_(choiceButton(this, "audioButton", tr("Audio track"))),
      subtitles_(choiceButton(this, "subtitleButton", tr("Subtitles")))
{
    previousChapter_->setObjectName(QStringLiteral("previousChapterButton"));
    nextChapter_->setObjectName(QStringLiteral("nextChapterButton"));
    chapter_->setObjectName(QStringLiteral("chapterText"));
    previousChapter_->setAccessibleName(tr("Previous chapter"));
    nextChapter_->setAccessibleName(tr("Next chapter"));
    previousChapter_->setToolTip(tr("Previous chapter (Page Up)"));
    nextChapter_->setToolTip(tr("Next chapter (Page Down)"));
    chapter_->setAccessibleName(tr("Chapter"));
    previousChapter_->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    nextChapter_->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    previousChapter_->setFocusPolicy(Qt::NoFocus);
    nextChapter_->setFocusPolicy(Qt::NoFocus);
    // These replace the tooltips set by choiceButton to add the key; the accessible names stay
    // without it.
    title_->setToolTip(tr("Title (T)"));
    audio_->setToolTip(tr("Audio track (A)"));
    subtitles_->setToolTip(tr("Subtitles (S)"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 1);
    layout->setSpacing(2);
    layout->addWidget(previousChapter_);
    layout->addWidget(chapter_);
    layout->addWidget(nextChapter_);
    layout->addStretch(1);
    layout->addWidget(title_);
    layout->addWidget(audio_);
    layout->addWidget(subtitles_);

    connect(previousChapter_, &QToolButton::clicked, this,
            &DiscNavigationBar::previousChapterClicked);
    connect(nextChapter_, &QToolButton::clicked, this, &DiscNavigationBar::nextChapterClicked);
    // Puts the row into its state without a disc: a dash for the chapter, the title button hidden
    // and the others disabled.
    setChapters(-1, 0);
    setTitles({}, 0);
    setAudioTracks({});
    setSubtitleTracks({});
}

void DiscNavigationBar::setChapters(int current, int count)
{
    // Chapters count from 0 inside and from 1 on screen: current 11 of 12 reads "12/12" and
    // disables the next button. A current of -1 means unknown, which shows the dash and disables
    // both.
    chapter_->setText(count > 0 && current >= 0
                          ? QStringLiteral("%1/%2").arg(current + 1).arg(count)
                          : QStringLiteral("–"));
    previousChapter_->setEnabled(count > 0 && current > 0);
    nextChapter_->setEnabled(count > 0 && current >= 0 && current + 1 < count);
}

void DiscNavigationBar::setTitles(const std::vector<double>& seconds, int current)
{
    QList<std::pair<int, QString>> choices;
    // The entry's value is the index from 0, which titleChosen carries; just the label counts from
    // 1.
    for (std::size_t i = 0; i < seconds.size(); ++i)
        choices.push_back({int(i), tr("Title %1 (%2)").arg(i + 1).arg(clockText(seconds[i]))});
    fillChoices(title_, choices, current, [this](int title) { emit titleChosen(title); });
    // Must follow fillChoices, which has put the chosen entry's long text on the button; index 0
    // becomes "T1".
    title_->setText(tr("T%1").arg(current + 1));
    // A single title leaves nothing to choose, so the button is hidden.
    title_->setVisible(seconds.size() > 1);
}

void DiscNavigationBar::setAudioTracks(const QList<DiscTrack>& tracks)
{
    // No leading entry here, so the menu offers no way to turn the sound track off.
    fillTracks(audio_, {}, tracks, [this](int id) { emit audioChosen(id); });
}

void DiscNavigationBar::setSubtitleTracks(const QList<DiscTrack>& tracks)
{
    fillTracks(subtitles_, {{0, tr("No subtitles")}}, tracks,
               [this](int id) { emit subtitleChosen(id); });
    // Must follow fillTracks: the "No subtitles" entry alone makes the list non-empty and would
    // leave the button enabled on a disc without subtitles.
    subtitles_->setEnabled(!tracks.isEmpty());
}

} // namespace quorlin
