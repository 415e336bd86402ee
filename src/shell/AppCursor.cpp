/*
 * Switches the cursor through Qt's override stack: busy replaces the top entry if there is one,
 * and default empties the stack.
 */
#include "AppCursor.h"

#include <QApplication>
#include <QCursor>

void setBusyCursor()
{
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void setDefaultCursor()
{
    // Each restore removes one entry only, hence the loop.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
