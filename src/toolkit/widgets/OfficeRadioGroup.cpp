/*
 * Keeps at most one of a column of radio buttons checked and calls a handler when another is
 * chosen. User clicks pass through buttonClicked into setItemIndex, the same route code takes, so
 * both follow the same rules. setItems starts afresh with nothing selected and does not call the
 * handler.
 */
#include "widgets/OfficeRadioGroup.h"

#include "widgets/WidgetsAccessible.h"
#include "wincolor/WinColor.h"

#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace quorlin {

namespace {
constexpr int CaptionHeight = 16;
constexpr int FrameRadius = 6;
} // namespace

OfficeRadioGroup::OfficeRadioGroup(const QString& name, QWidget* parent)
    : QWidget(parent), itemsLayout_(new QVBoxLayout(this)), borderColor_(fromWinColor(clSilver))
{
    installWidgetsAccessibility();
    setObjectName(name);
    // The top margin, 16 + 2 = 18 pixels, keeps the items below the caption band.
    itemsLayout_->setContentsMargins(8, CaptionHeight + 2, 8, 6);
    itemsLayout_->setSpacing(0);
}

void OfficeRadioGroup::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

QStringList OfficeRadioGroup::items() const
{
    QStringList texts;
    for (const QRadioButton* b : buttons_)
        texts << b->text();
    return texts;
}

void OfficeRadioGroup::setItems(const QStringList& items)
{
    // Deleting a button also takes it out of the layout and drops its connection.
    for (QRadioButton* b : buttons_)
        delete b;
    buttons_.clear();
    itemIndex_ = -1;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        // The group decides which item is checked, not Qt's auto-exclusivity.
        b->setAutoExclusive(false);
        connect(b, &QRadioButton::clicked, this, [this, i] { buttonClicked(i); });
        itemsLayout_->addWidget(b, 1, Qt::AlignHCenter);
        buttons_.push_back(b);
    }
}

void OfficeRadioGroup::checkOnly(int index)
{
    // setChecked does not emit clicked, so this cannot lead back into buttonClicked.
    for (int i = 0; i < count(); ++i)
        buttons_[i]->setChecked(i == index);
}

void OfficeRadioGroup::setItemIndex(int index)
{
    // With three items 7 becomes 2 and -5 becomes -1; with none the upper bound is itself -1, so
    // every value means no selection.
    index = std::clamp(index, -1, count() - 1);
    if (index == itemIndex_)
        return;
    // Stored before the handler runs, so a handler that reads itemIndex() gets the new value.
    itemIndex_ = index;
    checkOnly(index);
    if (index >= 0 && onClick_)
        onClick_(this);
}

void OfficeRadioGroup::buttonClicked(int index)
{
    // A click on the checked item changes nothing; the button must stay checked all the same.
    if (index == itemIndex_) {
        checkOnly(index);
        return;
    }
    setItemIndex(index);
}

void OfficeRadioGroup::setBorderColor(const QColor& color)
{
    borderColor_ = color;
    update();
}

void OfficeRadioGroup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    const int textTop = (CaptionHeight - fm.height()) / 2;
    // The frame's top edge runs through the middle of the caption band, at 16 / 2 + 0.5 = 8.5.
    const QRectF frame = QRectF(rect()).adjusted(0.5, CaptionHeight / 2 + 0.5, -0.5, -0.5);
    p.setPen(borderColor_);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(frame, FrameRadius, FrameRadius);
    if (caption_.isEmpty())
        return;
    const int textWidth = fm.horizontalAdvance(caption_) + 8;
    const QRect textRect((width() - textWidth) / 2, textTop, textWidth, fm.height());
    // Wipes out the frame line behind the caption, so it must come after the frame and before the
    // text.
    p.fillRect(textRect, palette().window());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(textRect, Qt::AlignCenter, caption_);
}

} // namespace quorlin
