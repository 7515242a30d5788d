/*
 * Turns each step's list of overlapping colliders into events by comparing it with the pairs
 * remembered from the step before. A pair is keyed by its two collider ids, and its sides hold
 * references and tags, so an exit can still be reported once a collider is gone. Forget moves a
 * leaving collider's pairs to a pending list, which the next Step reports ahead of its other
 * events.
 */
#include "TriggerPairs.h"

#include <algorithm>

#include "engine/physics/TriggerEvents.h"

namespace engine::physics {

TriggerPairs::Side TriggerPairs::SideOf(Collider& collider) {
    return {&collider, &collider.Owner(), collider.Tag()};
}

void TriggerPairs::Forget(std::uint64_t id, Collider& collider) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first == id || it->first.second == id) {
            Pair pair = it->second;
            // The leaving side's tag as it is now: its object may be gone by the next step.
            (it->first.first == id ? pair.a : pair.b).tag = collider.Tag();
            // Collected here rather than found by Step: a collider enabled again gets a new id. If
            // 5 comes back as 9, the old pair (3, 5) exits before (3, 9) enters.
            pendingExits_.push_back(std::move(pair));
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

void TriggerPairs::Step(const std::vector<std::pair<PairSide, PairSide>>& overlaps) {
    std::vector<Key> now;
    now.reserve(overlaps.size());
    std::map<Key, Pair> entered;
    for (const auto& [p, q] : overlaps) {
        // The lower id goes first, so a pair has one key whichever way round it is given: (7, 3)
        // and (3, 7) both become {3, 7}.
        const PairSide& first = p.id < q.id ? p : q;
        const PairSide& second = p.id < q.id ? q : p;
        Key key{first.id, second.id};
        now.push_back(key);
        if (!pairs_.contains(key)) {
            entered.emplace(key, Pair{SideOf(*first.collider), SideOf(*second.collider)});
        }
    }
    // The binary search below needs sorted keys.
    std::sort(now.begin(), now.end());

    // Events are gathered before any is delivered: handlers may enable, disable or destroy
    // colliders, which only changes what the next step sees.
    std::vector<std::pair<Kind, Pair>> events;
    for (Pair& pair : pendingExits_) {
        events.emplace_back(Kind::Exit, std::move(pair));
    }
    // Cleared before delivery, so that exits queued by handlers that disable colliders are kept
    // for the next step.
    pendingExits_.clear();
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (!std::binary_search(now.begin(), now.end(), it->first)) {
            events.emplace_back(Kind::Exit, it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [key, pair] : entered) {
        events.emplace_back(Kind::Enter, pair);
    }
    // The new pairs are not merged yet, so a pair gets Enter in its first step and Stay only from
    // the second on.
    for (const auto& [key, pair] : pairs_) {
        events.emplace_back(Kind::Stay, pair);
    }
    // Merged before delivery, so that Forget, called from a handler, also finds the pairs that
    // entered in this step.
    pairs_.merge(entered);

    for (const auto& [kind, pair] : events) {
        Deliver(kind, pair);
    }
}

void TriggerPairs::Deliver(Kind kind, const Pair& pair) {
    DeliverTo(kind, pair.a, pair.b);
    DeliverTo(kind, pair.b, pair.a);
}

void TriggerPairs::DeliverTo(Kind kind, const Side& to, const Side& about) {
    SceneObject* object = to.object.Get();
    if (!object || object->IsBeingDestroyed()) {
        return;
    }
    SceneObject* other = about.object.Get();
    TriggerEvent event{about.collider, about.object, other ? other->Tag() : about.tag};
    // Held as references: a handler may add or destroy components of the object.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : object->Components()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<ITriggerHandler*>(c.get())) {
            handlers.emplace_back(c.get());
        }
    }
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.Get();
        // Checked again because an earlier handler in this loop may have disabled or destroyed
        // this one.
        if (!c || !c->IsActiveAndEnabled() || !c->HasStarted() || c->IsBeingDestroyed()) {
            continue;
        }
        auto* handler = dynamic_cast<ITriggerHandler*>(c);
        switch (kind) {
            case Kind::Enter:
                handler->OnTriggerEnter(event);
                break;
            case Kind::Stay:
                handler->OnTriggerStay(event);
                break;
            case Kind::Exit:
                handler->OnTriggerExit(event);
                break;
        }
    }
}

}  // namespace engine::physics
