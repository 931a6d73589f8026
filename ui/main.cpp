#include "Fonts.h"
#include "My_pie.h"
#include "RiskModel.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Fonts::InstallSubstitutions();
    RiskModel::Initialise();
    TForm1 form;
    form.showMaximized();
    return QApplication::exec();
}
