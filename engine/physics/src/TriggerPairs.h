#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace engine::physics {

/// One collider of an overlap, with the id that orders it.
struct PairSide {
    std::uint64_t id = 0;
    Collider* collider = nullptr;
};

/// The overlaps that involve a trigger volume, from one step to the next: compares each
/// step's overlaps with the last and delivers enter, stay and exit to both objects' handlers.
class TriggerPairs {
public:
    /// `collider` (known by `id`) left the world: each of its overlaps exits on the next step.
    void Forget(std::uint64_t id, Collider& collider);
    /// Delivers this step's events, given its overlaps (each pair once, in any order).
    void Step(const std::vector<std::pair<PairSide, PairSide>>& overlaps);

    std::size_t Count() const { return pairs_.size(); }

private:
    struct Side {
        Ref<Collider> collider;
        Ref<SceneObject> object;
        std::string tag;  // kept for the exit of a collider destroyed meanwhile
    };
    struct Pair {
        Side a, b;
    };
    enum class Kind { Enter, Stay, Exit };
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    static Side SideOf(Collider& collider);
    static void Deliver(Kind kind, const Pair& pair);
    static void DeliverTo(Kind kind, const Side& to, const Side& about);

    std::map<Key, Pair> pairs_;
    std::vector<Pair> pendingExits_;
};

}  // namespace engine::physics
