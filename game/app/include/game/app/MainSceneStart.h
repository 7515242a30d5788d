#pragma once

#include <filesystem>

#include "engine/core/World.h"

namespace engine {
class ContentPack;
}  // namespace engine

namespace game {

/// Lets content files name every component type the engine and the game offer.
void RegisterContentTypes(engine::ContentPack& content);

/// Starts the game as the sign-in flow will once it exists: a fresh save model with the five
/// value categories, the main scene from the content folder, and the game manager's start
/// routine once that scene has loaded.
void StartMainScene(engine::World& world, const std::filesystem::path& contentRoot);

/// The value categories of a new player from the content's stats preset, in category order
/// (keys K, L, M, P, R).
void FillPlayStats(engine::ContentPack& content);

}  // namespace game
