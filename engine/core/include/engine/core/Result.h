#pragma once

#include "common/Result.h"

namespace engine {

using dermaga::Result;
using dermaga::Status;

}  // namespace engine
