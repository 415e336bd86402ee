#pragma once

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace quorlin {

// The three ways a user answers an error box, for the tests that answer one while the window
// waits for something else.
enum class BoxInput { Return, Escape, Click };

inline void answerBox(QMessageBox& box, BoxInput input)
{
    switch (input) {
    case BoxInput::Return:
        QTest::keyClick(&box, Qt::Key_Return);
        break;
    case BoxInput::Escape:
        QTest::keyClick(&box, Qt::Key_Escape);
        break;
    case BoxInput::Click:
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
        break;
    }
}

inline const auto EveryBoxInput =
    testing::Values(BoxInput::Return, BoxInput::Escape, BoxInput::Click);

inline std::string boxInputName(const testing::TestParamInfo<BoxInput>& info)
{
    switch (info.param) {
    case BoxInput::Return:
        return "Return";
    case BoxInput::Escape:
        return "Escape";
    case BoxInput::Click:
        return "Click";
    }
    return "?";
}

} // namespace quorlin
