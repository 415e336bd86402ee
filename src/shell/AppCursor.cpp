/*
 * Works on Qt's stack of override cursors: busy replaces the top entry or pushes the first,
 * default pops them all.
 */
#include "AppCursor.h"

#include <QApplication>
#include <QCursor>

namespace quorlin {

void setBusyCursor()
{
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void setDefaultCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace quorlin
