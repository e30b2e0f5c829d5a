// The e-statements' value texts on top of the platform's XML line writer (xml/linewriter.h): the amount in cents
// and the company name as the statements' files carry them.
#pragma once

#include <string>
#include <string_view>

#include "xml/linewriter.h"

// The number text of an e-statement amount: x rounded to cents first (RoundAmount(-2, x), halves away from
// zero), since the schemas' amounts carry two decimals at most; a residue such as 5.55e-17 gives "0".
std::string StatementAmountText(double x);

// The company name as the writers put it into a file: without "&", double quotes and ";" (DropChars), nothing
// put in their place.
std::string CompanyNameText(std::string_view name);
