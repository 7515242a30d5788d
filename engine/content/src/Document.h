#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Result.h"

namespace engine::content {

/// A component as a file lists it.
struct ComponentEntry {
    std::string type;
    std::string id;
    bool enabled = true;
    const nlohmann::json* fields = nullptr;  // an object, or null when the file gives none
};

/// An object as a file lists it; parents come before their children.
struct ObjectEntry {
    std::string id;
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    int parent = -1;  // index into Document::objects
    std::string transformKind = "Transform";
    const nlohmann::json* transform = nullptr;
    std::vector<ComponentEntry> components;
};

/// A scene or template file, checked for its structure but not yet for component types,
/// fields or assets (those are read when objects are built from it).
struct Document {
    std::string file;  // as messages name it: "scenes/Office.scene.json"
    nlohmann::json json;
    std::vector<ObjectEntry> objects;
    std::unordered_map<std::string, int> objectIds;
    std::unordered_map<std::string, std::pair<int, int>> componentIds;  // object, component

    /// "object 'door'" for messages.
    std::string ObjectLabel(int index) const;
};

enum class DocumentKind { Scene, Template };

/// Reads and checks a file; `label` is how messages name it.
Result<std::shared_ptr<const Document>> LoadDocument(const std::filesystem::path& path,
                                                     std::string label, DocumentKind kind);
Result<std::shared_ptr<const Document>> ParseDocument(std::string_view text, std::string label,
                                                      DocumentKind kind);

}  // namespace engine::content
