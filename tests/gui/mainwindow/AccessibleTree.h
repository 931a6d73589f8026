#pragma once
// Reading the program as a screen reader does: an object's accessible interface, and every node below one.
#include <QAccessible>

#include <functional>

inline QAccessibleInterface* of(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

inline void walk(QAccessibleInterface* node, const std::function<void(QAccessibleInterface*)>& visit) {
    visit(node);
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i)) walk(child, visit);
}
