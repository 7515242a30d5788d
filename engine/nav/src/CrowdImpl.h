#pragma once

#include <DetourCrowd.h>

#include "engine/nav/Navigation.h"

namespace engine {

/// DetourCrowd over the current mesh.
struct Navigation::Crowd {
    dtCrowd* crowd = nullptr;
    ~Crowd() { dtFreeCrowd(crowd); }
};

}  // namespace engine
