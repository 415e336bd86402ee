#include "widgets/OfficeComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace quorlin {

namespace {

// The character a key press types, as the framework's key-press event sees it; -1 for none.
int typedCharacter(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return 13;
    const QString text = event->text();
    if (text.size() != 1 || text.at(0).unicode() > 127)
        return -1;
    return text.at(0).unicode();
}

int qtKeyFor(char key)
{
    switch (key) {
    case 8:
        return Qt::Key_Backspace;
    case 13:
        return Qt::Key_Return;
    case 27:
        return Qt::Key_Escape;
    default: // printable ASCII: Qt's key codes are the upper-case characters
        return QChar::fromLatin1(key).toUpper().unicode();
    }
}

} // namespace

OfficeComboBox::OfficeComboBox(const QString& name, QWidget* parent) : QComboBox(parent)
{
    setObjectName(name);
    setEditable(true);
    setMaxVisibleItems(20);
    // Enter belongs to the hook; the box must not collect the typed texts as items.
    setInsertPolicy(QComboBox::NoInsert);
}

void OfficeComboBox::setLook(const ComboLook& look)
{
    look_ = look;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, look.backgroundColor);
    pal.setColor(QPalette::Text, look.textColor);
    setPalette(pal);
    setStyleSheet(
        QStringLiteral("QComboBox { border: 1px solid %1; background: %2; color: %3; }")
            .arg(look.borderColor.name(), look.backgroundColor.name(), look.textColor.name()));
}

void OfficeComboBox::keyPressEvent(QKeyEvent* event)
{
    const int typed = typedCharacter(event);
    if (typed < 0 || !onKeyPress_) {
        QComboBox::keyPressEvent(event);
        return;
    }
    char key = static_cast<char>(typed);
    onKeyPress_(this, key);
    if (key == 0) {
        event->accept();
        return;
    }
    if (key == static_cast<char>(typed)) {
        QComboBox::keyPressEvent(event);
        return;
    }
    const QChar replacement = QChar::fromLatin1(key);
    QKeyEvent changed(QEvent::KeyPress, qtKeyFor(key), event->modifiers(), QString(replacement));
    QComboBox::keyPressEvent(&changed);
    event->setAccepted(changed.isAccepted());
}

} // namespace quorlin
