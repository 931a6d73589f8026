#include "PrintCommand.h"

void RunPrintCommand(QWidget*, const PrintCase&, const std::function<void()>& prepareInterpretation,
                     const std::function<void(const TPatientNotes&)>&) {
    prepareInterpretation();
}
