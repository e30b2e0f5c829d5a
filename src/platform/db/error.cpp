// The table engine's exception.
#include "error.h"

namespace db {

Error::Error(Kind kind, std::string tableFile, const std::string& message)
    : std::runtime_error(message), kind_(kind), tableFile_(std::move(tableFile)) {}

}  // namespace db
