#pragma once

#include "common/Result.h"

namespace gameserver {

/// Success or an error text; the project's one result type, which the protocol library returns
/// too, so errors pass between the two without conversion.
using dermaga::Status;

/// A value or an error text.
using dermaga::Result;

}  // namespace gameserver
