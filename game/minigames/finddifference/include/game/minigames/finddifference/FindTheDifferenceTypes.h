#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

/// Registers the find-the-difference game's components for content files, by their
/// namespaced names: FindTheDifference.FindTheDifferenceManager, .FindTheDifferenceReferences,
/// .GameSettings and .ButtonAnswer.
void RegisterFindTheDifferenceTypes(engine::ComponentRegistry& registry);

}  // namespace game
