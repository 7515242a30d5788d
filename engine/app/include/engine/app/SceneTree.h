#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace engine {

/// The object at a path of names from a root, "Root/Child/Grandchild", inactive objects
/// included; with several objects of one name, the first along which the rest of the path
/// exists. Nullptr when there is none (or the path has an empty step).
SceneObject* FindByPath(World& world, std::string_view path);

/// The direct children of an object, in order.
std::vector<SceneObject*> ChildrenOf(const SceneObject& object);

/// The path of names from the object's root to the object ("Root/Child").
std::string PathOf(const SceneObject& object);

/// One line per object, indented by depth, under a line per scene: the name, "(inactive)"
/// when it is not active in the hierarchy and its components' type names. For test messages
/// and the autoplay bot's log.
std::string DescribeTree(World& world);

}  // namespace engine
