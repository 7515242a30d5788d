/*
 * Keeps the component types and transform kinds that content files can name. Component entries are
 * owned by the name map, and a second map from C++ type points into it, so both lookups return the
 * same entry. Builders resolve names here and create instances from the entries; FieldsText goes
 * the other way, from a live component to its field values.
 */
#include "engine/content/ComponentRegistry.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

void TransformSettings::Describe(FieldList<TransformSettings>& fields) {
    fields.Add("position", &TransformSettings::position).Unit("local units");
    fields.Add("rotation", &TransformSettings::rotation).Unit("Euler degrees, z then x then y");
    fields.Add("scale", &TransformSettings::scale);
}

// Sets local values, so the result is relative to the parent: position (1, 0, 0) under an
// unrotated, unscaled parent at (5, 0, 0) ends up at x = 6.
void ApplyTransformSettings(Transform& transform, const TransformSettings& settings) {
    transform.SetLocalPosition(settings.position);
    transform.SetLocalEulerAngles(settings.rotation);
    transform.SetLocalScale(settings.scale);
}

// Registered up front, so files can name "Transform" without any setup by the program.
ComponentRegistry::ComponentRegistry() {
    RegisterTransform<Transform, TransformSettings>("Transform", &ApplyTransformSettings);
}

void ComponentRegistry::Add(ComponentType type) {
    // Adding the same type again does nothing. A different type under a taken name is logged and
    // dropped, so the first registration stays.
    if (auto it = components_.find(type.name); it != components_.end()) {
        if (it->second.type != type.type) {
            Log::Error("Component type name '" + type.name + "' is already taken by another type");
        }
        return;
    }
    auto [it, added] = components_.emplace(type.name, type);
    // Points at the map's own entry, since the parameter dies on return. A type added under two
    // names is found by the first one.
    byType_.emplace(it->second.type, &it->second);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = components_.find(name);
    return it == components_.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::Types() const {
    std::vector<const ComponentType*> types;
    for (const auto& [name, type] : components_) {
        types.push_back(&type);
    }
    // Sorted by name, so callers get a stable order; the pointers still belong to the registry.
    std::sort(types.begin(), types.end(),
              [](const ComponentType* a, const ComponentType* b) { return a->name < b->name; });
    return types;
}

const TransformKind* ComponentRegistry::FindTransform(std::string_view name) const {
    auto it = transforms_.find(name);
    return it == transforms_.end() ? nullptr : &it->second;
}

Result<std::unique_ptr<Component>> ComponentRegistry::Create(std::string_view name) const {
    const ComponentType* type = Find(name);
    if (!type) {
        return Status::Error("no component type is named '" + std::string(name) + "'");
    }
    return type->create();
}

std::string ComponentRegistry::FieldsText(const Component& component) const {
    // Uses the object's dynamic type, so a derived component is found through a base reference. If
    // that exact type is not registered the text is "{}", even when its base is.
    const ComponentType* type = Find(typeid(component));
    if (!type) {
        return "{}";
    }
    nlohmann::json out;
    FieldWriter(out).WriteStruct(*type->fields,
                                 type->fieldOwner(const_cast<Component&>(component)));
    return out.dump();
}

}  // namespace engine
