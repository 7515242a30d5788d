#pragma once

#include "engine/content/ContentPack.h"

namespace engine {

/// Lets content files name NavMeshSurface, NavMeshSource, NavMeshAgent and
/// NavMeshDebugView, and models (RegisterModelTypes: walkable and solid geometry).
void RegisterNavTypes(ContentPack& content);

}  // namespace engine
