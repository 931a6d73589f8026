#pragma once
// Finds a window's control by its object name, as a user-facing test sees it. A control that is missing,
// named twice or of another type fails the test at once instead of turning into a null pointer later.
#include "gui/mainwindow/MainWindow.h"
#include "gui/widgets/SpinButton.h"
#include "gui/widgets/Swatch.h"

#include <QLineEdit>
#include <QObject>
#include <QString>
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>

template <typename T> T* findControl(const QObject& window, const QString& name) {
    const QList<QObject*> named = window.findChildren<QObject*>(name);
    std::string why;
    if (named.isEmpty())
        why = "no control named ";
    else if (named.size() > 1)
        why = std::to_string(named.size()) + " controls named ";
    else if (auto* control = qobject_cast<T*>(named.front()))
        return control;
    else
        why = std::string("a ") + named.front()->metaObject()->className() + " named ";
    why += name.toStdString() + " in " + window.objectName().toStdString() + " (wanted a " +
           T::staticMetaObject.className() + ")";
    ADD_FAILURE() << why;
    // Thrown, not returned: the caller would only crash on a null pointer.
    throw std::logic_error(why);
}

struct NamedControl {
    const char* name;
    const QMetaObject* type;
};

// The window carries its form name and each control exists once under its own name, of its type.
inline void expectNamedControls(const QObject& window, const char* windowName,
                                std::initializer_list<NamedControl> controls) {
    EXPECT_EQ(window.objectName().toStdString(), windowName);
    for (const NamedControl& c : controls) {
        const QList<QObject*> named = window.findChildren<QObject*>(QString::fromLatin1(c.name));
        EXPECT_EQ(named.size(), 1) << c.name;
        if (named.size() != 1) continue;
        EXPECT_TRUE(named.front()->metaObject()->inherits(c.type))
            << c.name << " is a " << named.front()->metaObject()->className() << ", not a "
            << c.type->className();
    }
}

// The main window of the window set; its absence fails the test there and then.
inline MainWindow& mainWindow() {
    if (Form1 == nullptr) {
        ADD_FAILURE() << "no main window";
        throw std::logic_error("no main window");
    }
    return *Form1;
}

// The main window's control of that name and type.
template <class T> T* control(const QString& name) {
    return findControl<T>(mainWindow(), name);
}

// Row n (1..10) of the factor panel.
inline QLineEdit* maskEdit(int n) {
    return control<QLineEdit>(QStringLiteral("MaskEdit%1").arg(n));
}
inline SpinButton* spinButton(int n) {
    return control<SpinButton>(QStringLiteral("SpinButton%1").arg(n));
}
