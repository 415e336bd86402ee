/*
 * Makes a left click on the groove jump to that place and leaves the rest of the mouse handling to
 * QSlider.
 */
#include "playback/SeekSlider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace quorlin {

SeekSlider::SeekSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    // sliderMoved comes only while the handle is held down, so a setValue() from outside is not
    // taken for a seek.
    connect(this, &QSlider::sliderMoved, this, &SeekSlider::seekRequested);
}

void SeekSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || maximum() <= minimum()) {
        QSlider::mousePressEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    if (!handle.contains(event->position().toPoint())) {
        // Centre the handle under the pointer, then let the slider start a drag from there.
        const QRect groove =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        // The handle's left edge can travel the groove less one handle width. With a groove of 200
        // starting at 0 and a handle of 10, a click at 105 gives x 100 of span 190.
        const int span = groove.width() - handle.width();
        const int x = int(event->position().x()) - groove.x() - handle.width() / 2;
        setSliderPosition(QStyle::sliderValueFromPosition(minimum(), maximum(), x, span));
        // The handle is not held down yet, so sliderMoved stays silent and the jump is reported
        // here.
        emit seekRequested(sliderPosition());
    }
    QSlider::mousePressEvent(event);
}

} // namespace quorlin
