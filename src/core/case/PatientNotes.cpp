#include "core/case/PatientNotes.h"
