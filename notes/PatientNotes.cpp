#include "PatientNotes.h"
