#include "About.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* owner)
    : QDialog(owner) {
    setFixedSize(528, 549);
}
