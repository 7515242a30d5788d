#pragma once

#include "common/Result.h"

namespace game::protocol {

using dermaga::Result;
using dermaga::Status;

}  // namespace game::protocol
