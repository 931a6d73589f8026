/*
 * Sets only a starting size, which the owner may change later.
 */
#include "Pieflytt.h"

TPieFlytt::TPieFlytt(QWidget* owner)
    : QWidget(owner) {
    resize(65, 65);
}
