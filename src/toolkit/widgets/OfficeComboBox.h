#pragma once

#include "widgets/WidgetLooks.h"

#include <QComboBox>
#include <functional>

namespace quorlin {

// An editable combo box with a key-press hook in the manner of the form framework: each typed
// character (ASCII, including Enter as 13, Backspace as 8 and Escape as 27) is handed to
// onKeyPress before the box takes it; a handler that sets the key to 0 swallows it, one that
// changes it makes the box take the new character instead. Other characters bypass the hook.
class OfficeComboBox : public QComboBox
{
    Q_OBJECT
  public:
    using KeyPressHandler = std::function<void(QObject* sender, char& key)>;

    explicit OfficeComboBox(const QString& name, QWidget* parent = nullptr);

    void setOnKeyPress(KeyPressHandler handler) { onKeyPress_ = std::move(handler); }

    const ComboLook& look() const { return look_; }
    void setLook(const ComboLook& look);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    KeyPressHandler onKeyPress_;
    ComboLook look_;
};

} // namespace quorlin
