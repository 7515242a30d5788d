#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/World.h"

namespace engine {

/// A component type that content files can name.
struct ComponentType {
    std::string name;
    std::type_index type;
    const FieldSet* fields;
    /// A new instance that belongs to no object yet.
    std::unique_ptr<Component> (*create)();
    /// The component as the type its fields were declared on.
    void* (*fieldOwner)(Component&);
};

/// What every transform kind reads from a file: local position, rotation as Euler angles in
/// degrees (applied z, x, y), and scale.
struct TransformSettings {
    Vec3 position;
    Vec3 rotation;
    Vec3 scale = Vec3::One();
    static void Describe(FieldList<TransformSettings>& fields);
};
/// Gives a transform the local position, rotation and scale of `settings`.
void ApplyTransformSettings(Transform& transform, const TransformSettings& settings);

/// A kind of transform an object in a file can ask for by name ("Transform" is built in;
/// engine/ui adds "RectTransform"). Its file values are read into a settings struct first, so
/// a broken value is found before any object exists, then applied to the new transform.
struct TransformKind {
    std::string name;
    const FieldSet* fields;
    std::function<std::shared_ptr<void>()> makeSettings;
    std::function<SceneObject&(World&, std::string name, Transform* parent)> create;
    std::function<void(Transform&, const void* settings)> apply;
};

/// The component types and transform kinds that content files may name, by exact name.
class ComponentRegistry {
public:
    ComponentRegistry();

    /// Registers component type T under `name`, with the fields T declares. Registering the
    /// same type again is harmless; a name taken by another type is refused (logged).
    template <class T>
    void Register(std::string name);

    /// Registers transform type T under `name`: files give it the fields of Settings, which
    /// `apply` copies onto a new T.
    template <class T, class Settings>
    void RegisterTransform(std::string name, std::function<void(T&, const Settings&)> apply);

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(const std::type_info& type) const;
    const TransformKind* FindTransform(std::string_view name) const;
    /// Every registered component type, by name (tools that list what files may name).
    std::vector<const ComponentType*> Types() const;
    /// A new component of the named type, belonging to no object yet.
    Result<std::unique_ptr<Component>> Create(std::string_view name) const;
    /// The designer fields of a live component as a JSON object text (debug views, tests).
    std::string FieldsText(const Component& component) const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    void Add(ComponentType type);

    std::unordered_map<std::string, ComponentType, NameHash, std::equal_to<>> components_;
    std::unordered_map<std::type_index, const ComponentType*> byType_;
    std::unordered_map<std::string, TransformKind, NameHash, std::equal_to<>> transforms_;
};

// ---- templates ----

template <class T>
void ComponentRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
    Add(ComponentType{std::move(name), std::type_index(typeid(T)), &FieldsOf<T>(),
                      []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
                      [](Component& c) -> void* { return static_cast<T*>(&c); }});
}

template <class T, class Settings>
void ComponentRegistry::RegisterTransform(std::string name,
                                          std::function<void(T&, const Settings&)> apply) {
    static_assert(std::is_base_of_v<Transform, T>);
    TransformKind kind;
    kind.name = name;
    kind.fields = &FieldsOf<Settings>();
    kind.makeSettings = [] { return std::make_shared<Settings>(); };
    kind.create = [](World& world, std::string objectName, Transform* parent) -> SceneObject& {
        if constexpr (std::is_same_v<T, Transform>) {
            return world.CreateObject(std::move(objectName), parent);
        } else {
            return world.CreateObjectWith<T>(std::move(objectName), parent);
        }
    };
    kind.apply = [apply = std::move(apply)](Transform& transform, const void* settings) {
        apply(static_cast<T&>(transform), *static_cast<const Settings*>(settings));
    };
    transforms_.insert_or_assign(std::move(name), std::move(kind));
}

}  // namespace engine
