#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

/// Stops the run when a condition that must hold for every input does not.
inline void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken invariant: %s\n", what);
        std::abort();
    }
}

}  // namespace fuzz
