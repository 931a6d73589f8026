/*
 * Gives the help box a size the user cannot change.
 */
#include "Helpbox.h"

THelpBox1* HelpBox1 = nullptr;

THelpBox1::THelpBox1(QWidget* owner)
    : QDialog(owner) {
    setFixedSize(504, 397);
}
