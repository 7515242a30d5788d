#pragma once

#include "common/Result.h"

namespace protocol {

using dermaga::Result;
using dermaga::Status;

}  // namespace protocol
