#pragma once

#include <vector>

#include "engine/core/World.h"

namespace engine::ui {

class Canvas;
class GridLayoutGroup;

/// The live canvases and layout containers of a world, kept by the components themselves
/// (registered while enabled), so that nothing has to search the scene for them.
struct UiRegistry final : WorldService {
    std::vector<Canvas*> canvases;
    std::vector<GridLayoutGroup*> layouts;

    static UiRegistry& Of(World& world) { return world.Service<UiRegistry>(); }
};

template <class T>
void RegisterIn(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

template <class T>
void UnregisterFrom(std::vector<T*>& list, T* item) {
    std::erase(list, item);
}

}  // namespace engine::ui
