#pragma once
// The main window's controls, found by their names as a user of the window names them.
#include "gui/mainwindow/MainWindow.h"
#include "gui/widgets/SpinButton.h"
#include "gui/widgets/Swatch.h"

#include <QLineEdit>
#include <QString>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

// The control of that name and type under the main window; a missing one fails the test there and then.
template <class T> T* control(const QString& name) {
    T* found = Form1 != nullptr ? Form1->findChild<T*>(name) : nullptr;
    if (found == nullptr) {
        const std::string what = "no " + std::string(T::staticMetaObject.className()) + " named " +
                                 name.toStdString() + " in the main window";
        ADD_FAILURE() << what;
        throw std::logic_error(what);
    }
    return found;
}
template <class T> T* control(const char* name) {
    return control<T>(QString::fromLatin1(name));
}

// Row n (1..10) of the factor panel.
inline QLineEdit* maskEdit(int n) {
    return control<QLineEdit>(QStringLiteral("MaskEdit%1").arg(n));
}
inline SpinButton* spinButton(int n) {
    return control<SpinButton>(QStringLiteral("SpinButton%1").arg(n));
}
