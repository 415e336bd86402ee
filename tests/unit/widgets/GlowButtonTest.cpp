#include "widgets/GlowButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

int pixelsApart(const QImage& a, const QImage& b, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

TEST(GlowButtonTest, KeyboardFocusIsMarkedInsideTheButton)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    auto* button = new GlowButton(QStringLiteral("btnSearch"), &window);
    button->setText(QStringLiteral("&Search"));
    button->setFixedSize(70, 21);
    layout->addWidget(edit);
    layout->addWidget(button);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus(Qt::OtherFocusReason);
    const QImage unfocused = button->grab().toImage();

    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), button);
    const QImage focused = button->grab().toImage();

    // A frame just inside the border: its top and bottom rows change along the button, its
    // sides down it, and the border itself stays as it was.
    const QRect top(8, 3, 54, 1);
    const QRect side(3, 6, 1, 9);
    EXPECT_GE(pixelsApart(focused, unfocused, top), 54 / 4); // a dotted line
    EXPECT_GE(pixelsApart(focused, unfocused, side), 9 / 4);
    EXPECT_EQ(pixelsApart(focused, unfocused, QRect(0, 0, 70, 1)), 0);

    QTest::keyClick(button, Qt::Key_Tab);
    EXPECT_EQ(pixelsApart(button->grab().toImage(), unfocused, button->rect()), 0);
}

} // namespace
