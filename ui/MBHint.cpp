/*
 * Keeps the latest hint object reachable through one pointer and stores hint texts as properties
 * on the controls themselves.
 */
#include "MBHint.h"

#include <QWidget>

namespace {
TMBHint* instance = nullptr;
}

TMBHint::TMBHint(QObject* parent)
    : QObject(parent) {
    instance = this;
}
TMBHint::~TMBHint() {
    // An older object's end must not clear a newer one's entry.
    if (instance == this) instance = nullptr;
}
TMBHint* TMBHint::Instance() {
    return instance;
}
QString TMBHint::MultiLine(const QString& hint) {
    QString out = hint;
    return out.replace(QLatin1Char('@'), QLatin1Char('\n'));
}
void TMBHint::SetHint(QWidget* control, const QString& hint, bool showHint) {
    control->setProperty("velantroHint", hint);
    control->setProperty("velantroShowHint", showHint);
}
QString TMBHint::CurrentHint() const {
    return {};
}
