/*
 * Turns a parsed document into scene objects in two phases. The first makes detached settings and
 * components, groups the overrides and reads all field values; errors return from here, before the
 * world is touched. The second creates the objects in file order, hands them their staged
 * components and fills in object references. Both phases share the staged list, whose indices
 * match the document's objects.
 */
#include "Builder.h"

#include <algorithm>
#include <map>

#include "LoadContext.h"
#include "Quoted.h"

namespace engine::content {

namespace {

using Json = nlohmann::json;

/// Makes each object's transform settings and components, none of them attached yet.
Status Stage(const Document& doc, const ComponentRegistry& registry,
             std::vector<StagedObject>& staged) {
    // The caller sizes the staged list to the document's object count; this loop only fills the
    // slots.
    for (std::size_t i = 0; i < doc.objects.size(); ++i) {
        const ObjectEntry& entry = doc.objects[i];
        StagedObject& object = staged[i];
        object.kind = registry.FindTransform(entry.transformKind);
        if (!object.kind) {
            return Status::Error(doc.file + ": " + doc.ObjectLabel(static_cast<int>(i)) +
                                 ", field 'transform.type': no transform kind is named " +
                                 Quoted(entry.transformKind));
        }
        object.settings = object.kind->makeSettings();
        for (const ComponentEntry& c : entry.components) {
            const ComponentType* type = registry.Find(c.type);
            if (!type) {
                return Status::Error(doc.file + ": " + doc.ObjectLabel(static_cast<int>(i)) +
                                     ", component " + Quoted(c.type) +
                                     ": no component type is named " + Quoted(c.type));
            }
            // Types and components grow together, so one index selects the matching file entry,
            // type and instance in the later steps.
            object.types.push_back(type);
            object.components.push_back(type->create());
        }
    }
    return {};
}

/// The overrides as field objects, by (object, component) index.
Result<std::map<std::pair<int, int>, Json>> GroupOverrides(const Document& doc,
                                                           const std::vector<StagedObject>& staged,
                                                           const FieldOverrides& overrides) {
    std::map<std::pair<int, int>, Json> grouped;
    for (const FieldOverride& o : overrides) {
        const std::string where = doc.file + " (overrides)";
        int object = 0;  // objects are ordered parents first: the root is the first
        if (!o.object.empty()) {
            auto it = doc.objectIds.find(o.object);
            if (it == doc.objectIds.end()) {
                return Status::Error(where + ": no object has the id " + Quoted(o.object));
            }
            object = it->second;
        }
        const auto& types = staged[static_cast<std::size_t>(object)].types;
        // Matches by type name and takes the first hit, so if an object has two components of one
        // type, the override goes to the first.
        auto type = std::find_if(types.begin(), types.end(),
                                 [&o](const ComponentType* t) { return t->name == o.component; });
        if (type == types.end()) {
            return Status::Error(where + ": " + doc.ObjectLabel(object) + " has no component " +
                                 Quoted(o.component));
        }
        // The first field turns the empty value into a JSON object, and a later override of the
        // same field replaces the earlier one. Setting "openSeconds" to 2 on the root's second
        // component gives key (0, 1) with {"openSeconds": 2}.
        grouped[{object, static_cast<int>(type - types.begin())}][o.field] = o.value;
    }
    return grouped;
}

/// Reads every transform and component value of the file (and the overrides) into the staged
/// settings and components.
Status ReadValues(const Document& doc, LoadContext& context,
                  const std::map<std::pair<int, int>, Json>& overrides) {
    // Stands in for a component written without fields, so that it takes the same path and can
    // still receive overrides.
    static const Json kNoFields = Json::object();
    for (std::size_t i = 0; i < doc.objects.size(); ++i) {
        const ObjectEntry& entry = doc.objects[i];
        StagedObject& object = context.staged[i];
        // Moves the context on to this object before anything is read, and clears what the
        // previous object left there. The component stays null while transform values are read.
        context.object = static_cast<int>(i);
        context.component = nullptr;
        context.overrides = nullptr;
        if (entry.transform) {
            // The "type" key chose the transform kind in Stage and is not one of its fields, so it
            // is passed separately. Without a transform entry the settings stay as makeSettings
            // produced them.
            if (Status s = ReadFieldObject(*entry.transform, *object.kind->fields,
                                           object.settings.get(), context, nullptr, "type");
                !s) {
                return s;
            }
        }
        for (std::size_t c = 0; c < entry.components.size(); ++c) {
            const Json& fields =
                entry.components[c].fields ? *entry.components[c].fields : kNoFields;
            const ComponentType& type = *object.types[c];
            context.component = &type;
            // Field readers cast this untyped pointer straight back to the described type, so it
            // must come from fieldOwner and not be the Component address itself.
            void* owner = type.fieldOwner(*object.components[c]);
            auto changed = overrides.find({static_cast<int>(i), static_cast<int>(c)});
            Status s;
            if (changed == overrides.end()) {
                s = ReadFieldObject(fields, *type.fields, owner, context);
            } else {
                // Merges into a copy, leaving the document unchanged for other builds. Only
                // top-level keys merge: {"a": 1, "b": [1, 2]} with {"b": [5]} becomes {"a": 1,
                // "b": [5]}, the list being replaced whole.
                Json merged = fields;
                merged.update(changed->second);
                context.overrides = &changed->second;
                s = ReadFieldObject(merged, *type.fields, owner, context);
                // Cleared so that the next component is not read as if these overrides applied to
                // it.
                context.overrides = nullptr;
            }
            if (!s) {
                return s;
            }
        }
    }
    return {};
}

}  // namespace

Result<std::vector<SceneObject*>> BuildObjects(World& world, const ComponentRegistry& registry,
                                               AssetDatabase& assets, const BuildRequest& request) {
    const Document& doc = *request.document;
    std::vector<StagedObject> staged(doc.objects.size());
    if (Status s = Stage(doc, registry, staged); !s) {
        return s;
    }
    // Stays empty when the request has no overrides, and ReadValues then uses the file's fields as
    // they are.
    std::map<std::pair<int, int>, Json> overrides;
    if (request.overrides) {
        auto grouped = GroupOverrides(doc, staged, *request.overrides);
        if (!grouped) {
            return grouped.ToStatus();
        }
        overrides = std::move(grouped).Value();
    }
    LoadContext context(doc, assets, registry, staged);
    if (Status s = ReadValues(doc, context, overrides); !s) {
        return s;
    }

    // Everything is known to be good: from here on nothing fails.
    ActivationBatch batch(world);
    std::vector<SceneObject*> created(doc.objects.size());
    std::vector<SceneObject*> roots;
    for (std::size_t i = 0; i < doc.objects.size(); ++i) {
        const ObjectEntry& entry = doc.objects[i];
        StagedObject& object = staged[i];
        // Parents precede their children in the file, so the parent's slot in created is already
        // filled. A parent index of 0 picks the first object; a negative one falls back to the
        // requested parent.
        Transform* parent = entry.parent >= 0
                                ? &created[static_cast<std::size_t>(entry.parent)]->GetTransform()
                                : request.parent;
        SceneObject& o = object.kind->create(world, entry.name, parent);
        object.kind->apply(o.GetTransform(), object.settings.get());
        o.SetTag(entry.tag);
        for (std::size_t c = 0; c < object.components.size(); ++c) {
            // Only ownership moves; the component keeps its address, so reference slots recorded
            // inside it during reading remain valid.
            Component& component = o.AddComponent(std::move(object.components[c]));
            if (!entry.components[c].enabled) {
                component.SetEnabled(false);
            }
        }
        if (!entry.active) {
            o.SetActive(false);
        }
        created[i] = &o;
        if (entry.parent < 0) {
            roots.push_back(&o);
        }
    }
    // Filled after the loop because a field may refer to an object later in the file. The
    // activation batch is still open here and ends on return, so objects wake with these
    // references set.
    for (auto [slot, index] : context.objectRefs) {
        *slot = created[static_cast<std::size_t>(index)];
    }
    // Comes after the file's transform was applied, so it wins. Only the first root is moved; its
    // scale and the other roots keep the file's values.
    if (request.placement && !roots.empty()) {
        roots.front()->GetTransform().SetPosition(request.placement->first);
        roots.front()->GetTransform().SetRotation(request.placement->second);
    }
    return roots;
}

}  // namespace engine::content
