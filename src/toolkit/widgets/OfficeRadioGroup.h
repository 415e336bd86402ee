#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <vector>

class QRadioButton;
class QVBoxLayout;

namespace quorlin {

// A radio group with a centred caption on a rounded frame. ItemIndex keeps the form framework's
// rules: it starts at -1 (nothing selected); setting it clamps to -1 .. count-1; setting a new
// item checks it and fires the click handler exactly as a user's click does; setting -1 only
// clears the check; setting the current value does nothing.
class OfficeRadioGroup : public QWidget
{
    Q_OBJECT
  public:
    using ClickHandler = std::function<void(QObject* sender)>;

    explicit OfficeRadioGroup(const QString& name, QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    QStringList items() const;
    void setItems(const QStringList& items);
    int count() const { return static_cast<int>(buttons_.size()); }
    QRadioButton* button(int index) const { return buttons_.at(index); }

    int itemIndex() const { return itemIndex_; }
    void setItemIndex(int index);

    void setOnClick(ClickHandler handler) { onClick_ = std::move(handler); }

    // Colour of the rounded frame; clSilver until set.
    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor& color);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void buttonClicked(int index);
    void checkOnly(int index);

    QString caption_;
    std::vector<QRadioButton*> buttons_; // children of this widget
    QVBoxLayout* itemsLayout_;
    int itemIndex_ = -1;
    ClickHandler onClick_;
    QColor borderColor_;
};

} // namespace quorlin
