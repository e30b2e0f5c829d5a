// The one instance of the program-wide state.
#include "qjTyp.h"

ProgramState qj;

void ResetProgramState() { qj = ProgramState{}; }
