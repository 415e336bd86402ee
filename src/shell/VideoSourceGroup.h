#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace quorlin {

class FeedBridgeProcess;
class GlowButton;
class OfficeRadioGroup;

// The Config page's choice of where the player's own feed bridge finds videos: the PeerTube
// federation, the demo videos, or an address the user types. A choice applies from the next
// search on and is kept at once (VideoSourceChoice.h). A typed address is asked first; one that
// is not http(s), or that does not answer as PeerTube does, is refused with its reason in the
// group's status line, and the source stays as it was.
class VideoSourceGroup : public QWidget
{
    Q_OBJECT
  public:
    VideoSourceGroup(FeedBridgeProcess& bridge, QString settingsDirectory, QWidget* parent);

    OfficeRadioGroup* choices() const { return rbgSource_; }
    QLineEdit* addressBox() const { return edtSourceAddress_; }
    GlowButton* useButton() const { return btnSourceUse_; }
    QString status() const;

  private:
    void rbgSourceClick();
    void btnSourceUseClick();
    void apply(const QString& source, const QString& described);
    void showCurrentChoice();
    void say(const QString& text);

    FeedBridgeProcess& bridge_;
    QString settingsDirectory_;
    OfficeRadioGroup* rbgSource_;
    QLineEdit* edtSourceAddress_;
    GlowButton* btnSourceUse_;
    QLabel* lblSourceStatus_;
    bool checking_ = false;
    bool showing_ = false;
};

} // namespace quorlin
