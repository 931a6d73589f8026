#include "My_pie.h"

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent) {
    setWindowTitle(QStringLiteral(" Velantro - Evaluación del riesgo de caries"));
    resize(889, 682);
}
