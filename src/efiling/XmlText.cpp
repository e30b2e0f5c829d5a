// The e-statements' value texts: the amount in cents and the company-name clean-up.
#include "XmlText.h"

#include "Wfkproc.h"

std::string StatementAmountText(double x) { return xml::NumberText(RoundAmount(-2, x)); }

std::string CompanyNameText(std::string_view name) { return DropChars(name, "&", "\"", ";"); }
