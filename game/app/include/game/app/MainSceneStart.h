#pragma once

#include <filesystem>

#include "engine/core/World.h"

namespace engine {
class ContentPack;
}  // namespace engine

namespace game {

/// Lets content files name every component type the engine and the game offer.
void RegisterContentTypes(engine::ContentPack& content);

/// Makes the content folder's scenes loadable.
void UseContentScenes(engine::World& world, const std::filesystem::path& contentRoot);

/// Starts the game where a player starts: the splash scene, then the title and its sign-in.
void StartSplashScreen(engine::World& world, const std::filesystem::path& contentRoot);

/// Starts the main scene directly, signed in as nobody (tests and benchmarks of the HUD): a fresh
/// save model with the five value categories, the main scene from the content folder, and the game
/// manager's start routine once that scene has loaded.
void StartMainScene(engine::World& world, const std::filesystem::path& contentRoot);

/// The value categories of a new player from the content's stats preset, in category order
/// (keys K, L, M, P, R).
void FillPlayStats(engine::ContentPack& content);

}  // namespace game
