// The loaded company as the printouts name it.
#pragma once

#include "qjTyp.h"
#include "report/CompanyHeader.h"

// The company's variables of the printouts (report::CompanyVariable), taken from `state`.
report::CompanyVariables CompanyVariablesOf(const ProgramState& state);
