#pragma once

#include "common/Result.h"

namespace engine::ink {

using dermaga::Result;
using dermaga::Status;

}  // namespace engine::ink
