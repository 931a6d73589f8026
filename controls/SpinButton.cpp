#include "SpinButton.h"

TSpinButton::TSpinButton(QWidget* owner)
    : QWidget(owner) {
    resize(25, 37);
}
