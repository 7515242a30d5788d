#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"

namespace engine {

class Component;
class SceneObject;
class FieldReader;
class FieldWriter;
struct Field;

namespace content {
class LoadContext;
}

/// The designer fields of one type, in declaration order (base classes' first).
using FieldSet = std::vector<Field>;

/// Inclusive limits of a number field (or of each number in a list field).
struct FieldLimits {
    double min = 0;
    double max = 0;
};

/// One designer field: what content files call it, what it holds, and how to reach it. Made
/// by FieldList::Add; the loader, its error messages and debug views all read this one entry.
struct Field {
    std::string name;
    /// The value type in words ("float", "list of Vec3", "reference to Door").
    std::string type;
    std::optional<FieldLimits> limits;
    /// For people reading a debug view ("seconds", "units per second"); not checked.
    std::string unit;
    /// The fields of a group of settings, or of each entry of a list of them; null for other
    /// values. A function, so a group's fields are built when first asked for.
    const FieldSet& (*members)() = nullptr;
    /// Reads a file value into the field of `owner` (a pointer to the declaring type).
    std::function<Status(void* owner, const FieldReader&)> read;
    /// Writes the field of `owner` as a file value.
    std::function<void(const void* owner, const FieldWriter&)> write;

    /// Values outside [min, max] make the file fail to load.
    Field& Range(double min, double max) {
        limits = FieldLimits{min, max};
        return *this;
    }
    Field& Unit(std::string text) {
        unit = std::move(text);
        return *this;
    }
};

/// One value of a content file on its way into a designer field. The loader makes readers;
/// field codecs use them. Every failure names the file, the object and the field.
class FieldReader {
public:
    FieldReader(const nlohmann::json& value, content::LoadContext& context, const Field& field)
        : value_(&value), context_(&context), field_(&field) {}

    Status Read(int& out) const;
    Status Read(float& out) const;
    Status Read(bool& out) const;
    Status Read(std::string& out) const;
    /// [x, y]
    Status Read(Vec2& out) const;
    /// [x, y, z]
    Status Read(Vec3& out) const;
    /// [r, g, b] or [r, g, b, a] in [0, 1], or "#RRGGBB" / "#RRGGBBAA".
    Status Read(Color& out) const;

    /// The number of entries of a list value.
    Result<std::size_t> ListSize() const;
    /// A reader for entry `index` of the list value (index < ListSize()).
    FieldReader Element(std::size_t index) const;
    /// Reads an object value into `object`, whose type has these fields.
    Status ReadStruct(const FieldSet& fields, void* object) const;
    /// {"ref": "<object id>"} or null.
    Status ReadObjectRef(Ref<SceneObject>& slot) const;
    /// {"ref": "<object or component id>"} or null: the component with that id, or the
    /// first one on that object for which `bind` succeeds (it stores the component in `slot`
    /// when it is of the field's type).
    Status ReadComponentRef(void* slot, bool (*bind)(Component&, void* slot),
                            const std::type_info& type) const;
    /// An asset's exact name, or null.
    template <class A>
    Status ReadAsset(Asset<A>& slot) const {
        Result<std::shared_ptr<const void>> asset = LoadAsset(typeid(A));
        if (!asset) {
            return asset.ToStatus();
        }
        slot = std::static_pointer_cast<const A>(asset.Value());
        return {};
    }

    /// An error naming the file, the object and this field, ending with `problem`.
    Status Fail(std::string_view problem) const;

private:
    FieldReader(const nlohmann::json& value, const FieldReader& parent, const Field* member,
                std::size_t index)
        : value_(&value),
          context_(parent.context_),
          field_(member ? member : parent.field_),
          parent_(&parent),
          index_(index),
          isMember_(member != nullptr) {}
    Result<std::shared_ptr<const void>> LoadAsset(const std::type_info& kind) const;
    Status ReadFloats(float* out, std::size_t count) const;
    std::string Path() const;
    friend Status ReadFieldObject(const nlohmann::json&, const FieldSet&, void*,
                                  content::LoadContext&, const FieldReader*, std::string_view);

    const nlohmann::json* value_;
    content::LoadContext* context_;
    const Field* field_;
    const FieldReader* parent_ = nullptr;
    std::size_t index_ = 0;
    bool isMember_ = false;
};

/// Turns designer fields back into file values (debug views, tests).
class FieldWriter {
public:
    explicit FieldWriter(nlohmann::json& out) : out_(&out) {}

    void Write(int value) const;
    void Write(float value) const;
    void Write(bool value) const;
    void Write(const std::string& value) const;
    void Write(Vec2 value) const;
    void Write(Vec3 value) const;
    void Write(Color value) const;
    void WriteNull() const;
    /// Makes the value an empty list; Append adds entries.
    void BeginList() const;
    FieldWriter Append() const;
    void WriteStruct(const FieldSet& fields, const void* object) const;
    /// {"ref": "<name>"} or null; objects have no ids once loaded, so the name stands in.
    void WriteObject(const SceneObject* object) const;
    void WriteComponent(const Component* component) const;

private:
    nlohmann::json* out_;
};

/// A readable name for a C++ type in messages ("Door" for game::Door).
std::string TypeNameOf(const std::type_info& type);

}  // namespace engine
