/*
 * Lets the user pick the feed bridge's video source and shows the outcome in a status label. The
 * two fixed sources go from the radio click straight to apply(), while a typed address must first
 * pass isSourceAddress() and then the bridge's own check, whose answer comes through a callback.
 * The bridge holds the choice in force, and showCurrentChoice() sets the radio group from it after
 * a change or a refusal. Two flags guard the flow: showing_ marks index changes made by the code,
 * and checking_ marks a check still under way.
 */
#include "VideoSourceGroup.h"

#include "VideoSourceChoice.h"
#include "feedbridge/FeedBridgeProcess.h"
#include "widgets/GlowButton.h"
#include "widgets/OfficeRadioGroup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace quorlin {

namespace {

// The values are indexes into SourceItems and the radio group's item numbers, so both lists must
// keep the same order.
enum SourceItem { FederationItem, DemoItem, AddressItem };

const QStringList SourceItems = {QStringLiteral("PeerTube federation (Sepia Search)"),
                                 QStringLiteral("Demo videos (offline)"),
                                 QStringLiteral("This PeerTube address:")};
constexpr char GroupCaption[] = "Video source";
constexpr char UseCaption[] = "Use";
constexpr char AddressPlaceholder[] = "https://...";
constexpr char FederationDescribed[] = "the PeerTube federation";
constexpr char DemoDescribed[] = "the demo videos";
constexpr char AppliedText[] = "From the next search on: %1.";
constexpr char NotAnAddressText[] = "Not an http(s) address: %1";
constexpr char CheckingText[] = "Asking %1...";

} // namespace

// The bridge is kept by reference and must outlive the group; the child widgets belong to the
// group through Qt's parent links.
VideoSourceGroup::VideoSourceGroup(FeedBridgeProcess& bridge, QString settingsDirectory,
                                   QWidget* parent)
    : QWidget(parent), bridge_(bridge), settingsDirectory_(std::move(settingsDirectory)),
      rbgSource_(new OfficeRadioGroup(QStringLiteral("rbgSource"), this)),
      edtSourceAddress_(new QLineEdit(this)),
      btnSourceUse_(new GlowButton(QStringLiteral("btnSourceUse"), this)),
      lblSourceStatus_(new QLabel(this))
{
    setObjectName(QStringLiteral("VideoSourceGroup"));
    rbgSource_->setCaption(QLatin1String(GroupCaption));
    rbgSource_->setItems(SourceItems);
    rbgSource_->setGeometry(0, 0, 246, 86);
    edtSourceAddress_->setObjectName(QStringLiteral("edtSourceAddress"));
    edtSourceAddress_->setPlaceholderText(QLatin1String(AddressPlaceholder));
    edtSourceAddress_->setAccessibleName(SourceItems[AddressItem]);
    edtSourceAddress_->setGeometry(4, 92, 186, 22);
    btnSourceUse_->setText(QLatin1String(UseCaption));
    btnSourceUse_->setGeometry(196, 92, 50, 22);
    lblSourceStatus_->setObjectName(QStringLiteral("lblSourceStatus"));
    lblSourceStatus_->setWordWrap(true);
    lblSourceStatus_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSourceStatus_->setGeometry(4, 118, 242, 48);
    resize(246, 166);
    // Comes before the handlers are connected, so that showing the starting choice applies
    // nothing.
    showCurrentChoice();

    rbgSource_->setOnClick([this](QObject*) { rbgSourceClick(); });
    connect(btnSourceUse_, &QPushButton::clicked, this, [this] { btnSourceUseClick(); });
    connect(edtSourceAddress_, &QLineEdit::returnPressed, this, [this] { btnSourceUseClick(); });
}

QString VideoSourceGroup::status() const
{
    return lblSourceStatus_->text();
}

void VideoSourceGroup::rbgSourceClick()
{
    // Without this, showCurrentChoice() would run apply(), which calls showCurrentChoice() again.
    if (showing_)
        return;
    switch (rbgSource_->itemIndex()) {
    case FederationItem:
        apply(QLatin1String(FederationSource), QLatin1String(FederationDescribed));
        break;
    case DemoItem:
        apply(QLatin1String(DemoSource), QLatin1String(DemoDescribed));
        break;
    case AddressItem:
        // The address applies once it is typed and confirmed; what is typed replaces the old.
        edtSourceAddress_->setFocus(Qt::OtherFocusReason);
        edtSourceAddress_->selectAll();
        break;
    }
}

void VideoSourceGroup::btnSourceUseClick()
{
    // Enter in the address field also leads here and still works while the button is disabled, so
    // the flag is what keeps a second check from starting.
    if (checking_)
        return;
    const QString address = edtSourceAddress_->text().trimmed();
    if (!isSourceAddress(address)) {
        say(QString::fromLatin1(NotAnAddressText).arg(address));
        // The radio group returns to the source in force, but the refused text stays in the field
        // to be corrected.
        showCurrentChoice();
        return;
    }
    checking_ = true;
    btnSourceUse_->setEnabled(false);
    say(QString::fromLatin1(CheckingText).arg(address));
    // The group may be gone (the window closed) before the answer comes.
    bridge_.checkSource(
        address, [group = QPointer<VideoSourceGroup>(this), address](const QString& failure) {
            if (!group)
                return;
            // Cleared before the result is looked at, so that both outcomes leave the group ready
            // for another try.
            group->checking_ = false;
            group->btnSourceUse_->setEnabled(true);
            // An empty text means that the check succeeded; otherwise the text is shown as it
            // came.
            if (!failure.isEmpty()) {
                group->say(failure);
                group->showCurrentChoice();
                return;
            }
            // An address has no other name, so it serves as both source and description.
            group->apply(address, address);
        });
}

// Puts the source into force, then saves it. The bridge changes first, so a failed save costs only
// the memory of the choice: it holds for this run, and the status line gives the reason after the
// usual text.
void VideoSourceGroup::apply(const QString& source, const QString& described)
{
    QString failure;
    bridge_.setSource(source);
    // Reads the source back from the bridge, so it has to follow setSource().
    showCurrentChoice();
    if (!saveSource(settingsDirectory_, source, &failure))
        say(QString::fromLatin1(AppliedText).arg(described) + u' ' + failure);
    else
        say(QString::fromLatin1(AppliedText).arg(described));
}

void VideoSourceGroup::showCurrentChoice()
{
    // Setting the index fires the click handler as a user's click would.
    showing_ = true;
    const QString source = bridge_.source();
    if (source == QLatin1String(FederationSource))
        rbgSource_->setItemIndex(FederationItem);
    else if (source == QLatin1String(DemoSource))
        rbgSource_->setItemIndex(DemoItem);
    else {
        rbgSource_->setItemIndex(AddressItem);
        // An address the user is still typing is not overwritten. With one source in force and
        // another address in the field, the field stays; an empty field gets the one in force.
        if (edtSourceAddress_->text().trimmed().isEmpty() || edtSourceAddress_->text() == source)
            edtSourceAddress_->setText(source);
    }
    // Has to be reached on each path through this method: left true, it would make
    // rbgSourceClick() ignore the user's clicks.
    showing_ = false;
}

void VideoSourceGroup::say(const QString& text)
{
    lblSourceStatus_->setText(text);
}

} // namespace quorlin
