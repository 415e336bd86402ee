#pragma once

#include <QColor>
#include <QtGlobal>

namespace quorlin {

// Windows colour values (0x00BBGGRR), as the form stores them in decimal; the names come from
// the Windows design: see docs/glossary.md.
constexpr quint32 clBlack = 0x000000;
constexpr quint32 clWhite = 0xFFFFFF;
constexpr quint32 clSilver = 0xC0C0C0; // 12632256

inline QColor fromWinColor(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline quint32 toWinColor(const QColor& color)
{
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

} // namespace quorlin
