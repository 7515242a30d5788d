/*
 * Converts between JSON values and the fields of components, transforms and nested structs.
 * ReadFieldObject matches each key of a JSON object to a Field and calls its read function with a
 * FieldReader, which checks the value and stores it; structs lead back into ReadFieldObject, with
 * the reader passed along as parent so that messages can give the full path. References are
 * resolved through the LoadContext, which holds the document's ids and the staged components.
 * FieldWriter does the reverse, filling in the JSON node it points to.
 */
#include <cxxabi.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "LoadContext.h"
#include "Quoted.h"
#include "engine/content/Field.h"
#include "engine/core/SceneObject.h"

namespace engine {

using content::Quoted;

using Json = nlohmann::json;

namespace {

/// The value a file gave instead of the expected one, for messages.
std::string Found(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::string:
            // dump keeps the quotes and escapes, so the string "5" can be told from the number 5
            // in a message.
            return "the string " + value.dump();
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return value.dump();
    }
}

/// A limit as a designer wrote it: 10, not 10.0.
std::string Number(double v) {
    // The bound keeps the cast within the range of long long. 10.0 prints as "10", while 0.5 goes
    // to dump, which gives "0.5" where std::to_string would give "0.500000".
    if (v == std::floor(v) && std::abs(v) < 1e15) {
        return std::to_string(static_cast<long long>(v));
    }
    return Json(v).dump();
}

/// The id of a {"ref": "<id>"} value.
Result<std::string> RefId(const Json& value) {
    // The size check turns down an object with keys besides "ref", which would otherwise be
    // ignored in silence.
    auto ref = value.is_object() && value.size() == 1 ? value.find("ref") : value.end();
    if (ref == value.end() || !ref->is_string()) {
        return Status::Error("expected {\"ref\": \"<id>\"} or null, not " + Found(value));
    }
    return ref->get<std::string>();
}

}  // namespace

// ---- reading ----

std::string FieldReader::Path() const {
    // Climbs through the parents, adding a member as ".name" and a list element as "[index]", as
    // in "waypoints[2].speed".
    if (!parent_) {
        return field_->name;
    }
    if (isMember_) {
        return parent_->Path() + "." + field_->name;
    }
    return parent_->Path() + "[" + std::to_string(index_) + "]";
}

// Overrides are keyed by top-level field, so the climb to the root reader is needed to tell
// whether the value came from one. For "waypoints[2].speed" the key looked up is "waypoints".
Status FieldReader::Fail(std::string_view problem) const {
    const FieldReader* root = this;
    while (root->parent_) {
        root = root->parent_;
    }
    const Json* overrides = context_->overrides;
    bool overridden = overrides && overrides->contains(root->field_->name);
    return Status::Error(context_->Location() + ", field " + Quoted(Path()) +
                         (overridden ? " (override)" : "") + ": " + std::string(problem));
}

Status FieldReader::Read(int& out) const {
    // Judges how the number is written, not its value: 2.0 is stored as a floating-point number
    // and fails here.
    if (!value_->is_number_integer()) {
        return Fail("expected a whole number, not " + Found(*value_));
    }
    // The range is tested in the type the parser stored, before narrowing to int. Non-negative
    // numbers are stored unsigned, so 3000000000 is compared with 2147483647 as unsigned and
    // fails; negative ones take the signed branch.
    bool fits =
        value_->is_number_unsigned()
            ? value_->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
            : value_->get<std::int64_t>() >= INT_MIN && value_->get<std::int64_t>() <= INT_MAX;
    if (!fits) {
        return Fail(value_->dump() + " is too large for a whole-number field");
    }
    int v = value_->get<int>();
    if (field_->limits && (v < field_->limits->min || v > field_->limits->max)) {
        return Fail(std::to_string(v) + " is outside " + Number(field_->limits->min) + " to " +
                    Number(field_->limits->max));
    }
    out = v;
    return {};
}

Status FieldReader::Read(float& out) const {
    if (!value_->is_number()) {
        return Fail("expected a number, not " + Found(*value_));
    }
    const double v = value_->get<double>();
    // Tested while still a double, since converting a value beyond float's range is undefined
    // behaviour. 1e39 is a fine double but stops here.
    if (std::abs(v) > FLT_MAX) {
        return Fail(value_->dump() + " is too large for a float field");
    }
    // Compares the double as well, so rounding to float can't push a value over or under a limit.
    if (field_->limits && (v < field_->limits->min || v > field_->limits->max)) {
        return Fail(value_->dump() + " is outside " + Number(field_->limits->min) + " to " +
                    Number(field_->limits->max));
    }
    out = static_cast<float>(v);
    return {};
}

Status FieldReader::Read(bool& out) const {
    if (!value_->is_boolean()) {
        return Fail("expected true or false, not " + Found(*value_));
    }
    out = value_->get<bool>();
    return {};
}

Status FieldReader::Read(std::string& out) const {
    if (!value_->is_string()) {
        return Fail("expected a string, not " + Found(*value_));
    }
    out = value_->get<std::string>();
    return {};
}

// Fills out as it goes, so a bad element leaves the earlier ones written. The Vec readers
// therefore pass a local array and assign their result only on success.
Status FieldReader::ReadFloats(float* out, std::size_t count) const {
    // Indexed by count, with blanks for 0 and 1, so count must be 2 or 3.
    static const char* const kShapes[] = {"", "", "[x, y]", "[x, y, z]"};
    if (!value_->is_array() || value_->size() != count) {
        return Fail(std::string("expected ") + kShapes[count] + ", not " + Found(*value_));
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Json& v = (*value_)[i];
        if (!v.is_number()) {
            return Fail(std::string("expected ") + kShapes[count] + " with numbers, not " +
                        value_->dump());
        }
        out[i] = v.get<float>();
    }
    return {};
}

Status FieldReader::Read(Vec2& out) const {
    float v[2];
    if (Status s = ReadFloats(v, 2); !s) {
        return s;
    }
    out = {v[0], v[1]};
    return {};
}

Status FieldReader::Read(Vec3& out) const {
    float v[3];
    if (Status s = ReadFloats(v, 3); !s) {
        return s;
    }
    out = {v[0], v[1], v[2]};
    return {};
}

Status FieldReader::Read(Color& out) const {
    // A string that FromHex turns down falls through to the list check, which fails and quotes it
    // in the message.
    if (value_->is_string() && Color::FromHex(value_->get<std::string>(), out)) {
        return {};
    }
    const char* expected = "expected [r, g, b], [r, g, b, a] (each in 0 to 1) or \"#RRGGBB\"";
    if (!value_->is_array() || value_->size() < 3 || value_->size() > 4) {
        return Fail(std::string(expected) + ", not " + Found(*value_));
    }
    // Starts with alpha at 1, so a list of three numbers gives an opaque color.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < value_->size(); ++i) {
        const Json& v = (*value_)[i];
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1) {
            return Fail(std::string(expected) + ", not " + value_->dump());
        }
        c[i] = v.get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return {};
}

Result<std::size_t> FieldReader::ListSize() const {
    if (!value_->is_array()) {
        return Fail("expected a list, not " + Found(*value_));
    }
    return value_->size();
}

// Doesn't check the index or that the value is a list; call ListSize first and stay below its
// result.
FieldReader FieldReader::Element(std::size_t index) const {
    return FieldReader((*value_)[index], *this, nullptr, index);
}

Status FieldReader::ReadStruct(const FieldSet& fields, void* object) const {
    if (!value_->is_object()) {
        return Fail("expected an object, not " + Found(*value_));
    }
    // Passing this as the parent is what makes a nested field's path and override mark start from
    // the outermost field.
    return ReadFieldObject(*value_, fields, object, *context_, this);
}

// Doesn't set the target itself: it queues the slot's address with the object's index in the
// document. The slot must therefore stay at the same address until objectRefs is worked through.
Status FieldReader::ReadObjectRef(Ref<SceneObject>& slot) const {
    slot = nullptr;
    if (value_->is_null()) {
        return {};
    }
    Result<std::string> id = RefId(*value_);
    if (!id) {
        return Fail(id.Message());
    }
    const content::Document& doc = context_->doc;
    if (auto it = doc.objectIds.find(id.Value()); it != doc.objectIds.end()) {
        context_->objectRefs.emplace_back(&slot, it->second);
        return {};
    }
    // Checked only to give a clearer message than "no object has the id" for an id that does exist
    // in the file.
    if (doc.componentIds.count(id.Value())) {
        return Fail(Quoted(id.Value()) + " is a component's id; this field takes an object");
    }
    return Fail("no object has the id " + Quoted(id.Value()) + " in this file");
}

// Takes the id of a component or of an object. The bind callback both tests whether a component
// has the wanted type and fills the slot, so the target's components must already be staged when
// this runs.
Status FieldReader::ReadComponentRef(void* slot, bool (*bind)(Component&, void*),
                                     const std::type_info& type) const {
    if (value_->is_null()) {
        return {};
    }
    Result<std::string> id = RefId(*value_);
    if (!id) {
        return Fail(id.Message());
    }
    const content::Document& doc = context_->doc;
    const std::string wanted = context_->TypeName(type);
    if (auto it = doc.componentIds.find(id.Value()); it != doc.componentIds.end()) {
        auto [object, index] = it->second;
        // staged runs parallel to the document's objects, and its types parallel to its
        // components, so the index pair from componentIds fits all of them.
        const auto& staged = context_->staged[static_cast<std::size_t>(object)];
        if (!bind(*staged.components[static_cast<std::size_t>(index)], slot)) {
            return Fail(Quoted(id.Value()) + " is a " +
                        staged.types[static_cast<std::size_t>(index)]->name + ", not a " + wanted);
        }
        return {};
    }
    // With an object's id, the first staged component that bind accepts wins, even if the object
    // has several that fit.
    if (auto it = doc.objectIds.find(id.Value()); it != doc.objectIds.end()) {
        for (const auto& component :
             context_->staged[static_cast<std::size_t>(it->second)].components) {
            if (bind(*component, slot)) {
                return {};
            }
        }
        return Fail("object " + Quoted(id.Value()) + " has no " + wanted + " component");
    }
    return Fail("no object or component has the id " + Quoted(id.Value()) + " in this file");
}

Result<std::shared_ptr<const void>> FieldReader::LoadAsset(const std::type_info& kind) const {
    // Null is a valid choice of no asset: the Result succeeds and holds an empty pointer, which
    // callers must tell apart from a failure.
    if (value_->is_null()) {
        return std::shared_ptr<const void>();
    }
    if (!value_->is_string()) {
        return Fail("expected an asset name or null, not " + Found(*value_));
    }
    Result<std::shared_ptr<const void>> asset =
        context_->assets.Get(kind, value_->get_ref<const std::string&>());
    if (!asset) {
        return Fail(asset.Message());
    }
    return asset;
}

// Goes by the keys in the JSON, not by the field list, so a field without a key keeps the value it
// had. The first failure stops the loop, and fields read before it stay changed.
Status ReadFieldObject(const Json& values, const FieldSet& fields, void* owner,
                       content::LoadContext& context, const FieldReader* parent,
                       std::string_view ignoredKey) {
    for (const auto& [key, value] : values.items()) {
        if (key == ignoredKey) {
            continue;
        }
        const Field* field = nullptr;
        for (const Field& f : fields) {
            if (f.name == key) {
                field = &f;
                break;
            }
        }
        if (!field) {
            // A temporary Field carrying the unknown key lets Fail build the usual path and
            // location for it. It only has to live until Fail returns its message.
            Field unknown;
            unknown.name = key;
            std::string known;
            for (const Field& f : fields) {
                known += (known.empty() ? "" : ", ") + f.name;
            }
            FieldReader reader = parent ? FieldReader(value, *parent, &unknown, 0)
                                        : FieldReader(value, context, unknown);
            return reader.Fail(known.empty() ? "unknown field (this type has no fields)"
                                             : "unknown field (the fields are " + known + ")");
        }
        FieldReader reader =
            parent ? FieldReader(value, *parent, field, 0) : FieldReader(value, context, *field);
        if (Status s = field->read(owner, reader); !s) {
            return s;
        }
    }
    return {};
}

// ---- writing ----

void FieldWriter::Write(int value) const {
    *out_ = value;
}
// The number is stored as a double, so 0.1f is written as 0.10000000149011612; reading it back
// gives the same float.
void FieldWriter::Write(float value) const {
    *out_ = value;
}
void FieldWriter::Write(bool value) const {
    *out_ = value;
}
void FieldWriter::Write(const std::string& value) const {
    *out_ = value;
}
void FieldWriter::Write(Vec2 value) const {
    *out_ = Json::array({value.x, value.y});
}
void FieldWriter::Write(Vec3 value) const {
    *out_ = Json::array({value.x, value.y, value.z});
}
void FieldWriter::Write(Color value) const {
    *out_ = Json::array({value.r, value.g, value.b, value.a});
}
void FieldWriter::WriteNull() const {
    *out_ = nullptr;
}
// Starts from an empty array, so a list to which nothing is appended still reads back as a list.
void FieldWriter::BeginList() const {
    *out_ = Json::array();
}
// The returned writer points into the array. A further Append can move the elements, so finish
// writing one before adding the next.
FieldWriter FieldWriter::Append() const {
    out_->push_back(nullptr);
    return FieldWriter(out_->back());
}
void FieldWriter::WriteStruct(const FieldSet& fields, const void* object) const {
    *out_ = Json::object();
    for (const Field& field : fields) {
        // The index operator adds the key with a null value, which the field's write function then
        // replaces.
        field.write(object, FieldWriter((*out_)[field.name]));
    }
}
void FieldWriter::WriteObject(const SceneObject* object) const {
    *out_ = object ? Json{{"ref", object->Name()}} : Json(nullptr);
}
void FieldWriter::WriteComponent(const Component* component) const {
    *out_ = component ? Json{{"ref", component->Name()}} : Json(nullptr);
}

// ---- names ----

std::string TypeNameOf(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter. If it fails, the
    // raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drops namespaces, so "engine::Light" becomes "Light". Template names stay whole, because the
    // last "::" may lie inside the arguments: "engine::Asset<engine::Mesh>" would be cut to
    // "Mesh>".
    if (name.find('<') == std::string::npos) {
        if (auto colons = name.rfind("::"); colons != std::string::npos) {
            name = name.substr(colons + 2);
        }
    }
    return name;
}

namespace content {

// A null component means that the object's transform is being read.
std::string LoadContext::Location() const {
    std::string where = doc.file + ": " + doc.ObjectLabel(object);
    where += component ? ", component " + Quoted(component->name) : std::string(", transform");
    return where;
}

// Prefers the registered name and falls back to the C++ one for types the registry doesn't know,
// such as a base class that was never registered.
std::string LoadContext::TypeName(const std::type_info& type) const {
    const ComponentType* registered = registry.Find(type);
    return registered ? registered->name : TypeNameOf(type);
}

}  // namespace content
}  // namespace engine
