/*
 * Pushes and pops Qt's override cursor stack, so instances may nest.
 */
#include "gui/desktop/WaitCursor.h"

#include <QApplication>

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}
