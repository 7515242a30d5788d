/*
 * Turns the JSON text of a scene or template into a checked Document. ParseDocument parses the
 * text, then Build runs an EntryReader over each listed object, records the ids of objects and
 * components, and has OrderByParents resolve parent ids and sort parents ahead of children. The
 * entries don't copy their transform and fields values but point into Document::json, so that tree
 * must stay in place and unchanged as long as the entries are used. The first problem found ends
 * the work with a message naming the file and, where it can, the object and key.
 */
#include "Document.h"

#include <algorithm>
#include <numeric>

#include "Quoted.h"
#include "common/ReadFile.h"

namespace engine::content {

namespace {

using Json = nlohmann::json;

/// Builds one object entry from its file value, or fails naming the object and the key.
class EntryReader {
public:
    // Keeps references only, so both arguments must outlive the reader. The value has to be a node
    // of doc.json, because the entry that Read returns points into it.
    EntryReader(const Document& doc, std::size_t index, const Json& value)
        : doc_(doc), index_(index), value_(value) {}

    // The parent's id goes out through parentId instead of into the entry: the parent may be
    // listed further down the file, so its index can't be known yet. OrderByParents looks it up
    // once every object is read.
    Result<ObjectEntry> Read(std::string& parentId) {
        if (!value_.is_object()) {
            return Fail("", "expected an object ({\"id\": ...})");
        }
        ObjectEntry entry;
        for (const auto& [key, value] : value_.items()) {
            Status s;
            if (key == "id") {
                s = String(key, value, entry.id);
                if (s && entry.id.empty()) {
                    s = Fail(key, "an id may not be empty");
                }
            } else if (key == "name") {
                s = String(key, value, entry.name);
            } else if (key == "tag") {
                s = String(key, value, entry.tag);
            } else if (key == "active") {
                s = Bool(key, value, entry.active);
            } else if (key == "parent") {
                s = String(key, value, parentId);
            } else if (key == "transform") {
                s = Transform(value, entry);
            } else if (key == "components") {
                s = Components(value, entry);
            } else {
                s = Fail(key,
                         "unknown key (an object has id, name, tag, active, parent, "
                         "transform and components)");
            }
            if (!s) {
                return s;
            }
        }
        // An id given as "" has already failed in the loop, so this catches an object with no id
        // key at all.
        if (entry.id.empty()) {
            return Fail("id", "every object needs an id");
        }
        // Done after the loop because the name can only fall back to the id once all keys are
        // read. An explicit empty name gets the id too.
        if (entry.name.empty()) {
            entry.name = entry.id;
        }
        return entry;
    }

    // Puts the location together from outside in, for example "scenes/Office.scene.json: object
    // 'door', component 'Light', field 'enabled': expected true or false". The component part
    // depends on component_, which Components sets and clears; an empty key leaves out the field
    // part.
    Status Fail(std::string_view key, std::string_view problem) const {
        std::string where = doc_.file + ": " + Label();
        if (!component_.empty()) {
            where += ", " + component_;
        }
        if (!key.empty()) {
            where += ", field " + Quoted(key);
        }
        return Status::Error(where + ": " + std::string(problem));
    }

private:
    // Looks at the raw JSON, not the entry, since a failure can come before the id was read.
    // Without a string id it counts from one, so index 0 gives "object #1".
    std::string Label() const {
        if (const auto id = value_.is_object() ? value_.find("id") : value_.end();
            id != value_.end() && id->is_string()) {
            return "object " + Quoted(id->get<std::string>());
        }
        return "object #" + std::to_string(index_ + 1);
    }

    Status String(std::string_view key, const Json& value, std::string& out) const {
        if (!value.is_string()) {
            return Fail(key, "expected a string");
        }
        out = value.get<std::string>();
        return {};
    }
    Status Bool(std::string_view key, const Json& value, bool& out) const {
        if (!value.is_boolean()) {
            return Fail(key, "expected true or false");
        }
        out = value.get<bool>();
        return {};
    }

    Status Transform(const Json& value, ObjectEntry& entry) const {
        if (!value.is_object()) {
            return Fail("transform", "expected an object");
        }
        // Only the kind is read here. The "type" key stays in the object that entry.transform
        // points to, so whoever reads that object's fields has to skip it.
        if (auto type = value.find("type"); type != value.end()) {
            if (!type->is_string()) {
                return Fail("transform.type", "expected a transform kind's name");
            }
            entry.transformKind = type->get<std::string>();
        }
        entry.transform = &value;
        return {};
    }

    Status Components(const Json& value, ObjectEntry& entry) {
        if (!value.is_array()) {
            return Fail("components", "expected a list");
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            const Json& c = value[i];
            // The position serves until a type name is known, so an entry that isn't an object or
            // lacks a type can still be found in the file.
            component_ = "component #" + std::to_string(i + 1);
            if (!c.is_object()) {
                return Fail("", "expected an object ({\"type\": ...})");
            }
            if (auto type = c.find("type"); type != c.end() && type->is_string()) {
                component_ = "component " + Quoted(type->get<std::string>());
            }
            ComponentEntry component;
            for (const auto& [key, v] : c.items()) {
                Status s;
                if (key == "type") {
                    s = String(key, v, component.type);
                } else if (key == "id") {
                    s = String(key, v, component.id);
                } else if (key == "enabled") {
                    s = Bool(key, v, component.enabled);
                } else if (key == "fields") {
                    // The pointer is set even when the check fails, but the return below then
                    // drops the whole entry.
                    s = v.is_object() ? Status() : Fail(key, "expected an object");
                    component.fields = &v;
                } else {
                    s = Fail(key, "unknown key (a component has type, id, enabled and fields)");
                }
                if (!s) {
                    return s;
                }
            }
            // Covers both a missing type and an empty one, as component.type starts out empty.
            if (component.type.empty()) {
                return Fail("type", "every component needs a type");
            }
            entry.components.push_back(std::move(component));
        }
        // Keys read after this one, and the duplicate id checks in Build, call Fail on the same
        // reader; a leftover label would blame the last component for them.
        component_.clear();
        return {};
    }

    const Document& doc_;
    std::size_t index_;
    const Json& value_;
    std::string component_;
};

/// Orders the objects so that parents come first; siblings keep their file order.
Status OrderByParents(Document& doc, const std::vector<std::string>& parentIds) {
    // Indices in this function mean file positions until the final remapping. parentIds must run
    // parallel to doc.objects, with an empty string for a root.
    const std::size_t n = doc.objects.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (parentIds[i].empty()) {
            continue;
        }
        auto it = doc.objectIds.find(parentIds[i]);
        if (it == doc.objectIds.end()) {
            return Status::Error(doc.file + ": " + doc.ObjectLabel(static_cast<int>(i)) +
                                 ", field 'parent': no object has the id " + Quoted(parentIds[i]) +
                                 " in this file");
        }
        doc.objects[i].parent = it->second;
    }
    // Depth is the number of ancestors, and -1 means not worked out yet. Each pass below climbs
    // from one object until it meets a root's missing parent or a known depth, so no object's
    // depth is computed twice.
    std::vector<int> depth(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<int> chain;
        int at = static_cast<int>(i);
        while (at >= 0 && depth[static_cast<std::size_t>(at)] < 0) {
            // Without this check a loop would climb forever. An object that is its own parent is
            // caught on the second step.
            if (std::find(chain.begin(), chain.end(), at) != chain.end()) {
                return Status::Error(doc.file + ": " + doc.ObjectLabel(at) +
                                     ", field 'parent': the parents form a loop");
            }
            chain.push_back(at);
            at = doc.objects[static_cast<std::size_t>(at)].parent;
        }
        // The chain runs from child to ancestor, so depths are handed out from its far end. If
        // door's parent is wall and wall's is room, the chain is door, wall, room; base starts at
        // -1 and room gets 0, wall 1, door 2.
        int base = at < 0 ? -1 : depth[static_cast<std::size_t>(at)];
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            depth[static_cast<std::size_t>(*it)] = ++base;
        }
    }
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // The sort has to be stable, or siblings, which share a depth, could lose their file order.
    std::stable_sort(order.begin(), order.end(), [&depth](int a, int b) {
        return depth[static_cast<std::size_t>(a)] < depth[static_cast<std::size_t>(b)];
    });
    // The inverse of order: it maps a file position to a sorted one. An order of {2, 0, 1} gives
    // {1, 2, 0}, as the object from position 2 now comes first.
    std::vector<int> newIndex(n);
    for (std::size_t i = 0; i < n; ++i) {
        newIndex[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    }
    std::vector<ObjectEntry> sorted;
    sorted.reserve(n);
    for (int old : order) {
        // Moving an entry leaves its JSON pointers valid, since they aim into doc.json and not
        // into the entry. Its parent is still a file position and is translated right after.
        sorted.push_back(std::move(doc.objects[static_cast<std::size_t>(old)]));
        int& parent = sorted.back().parent;
        parent = parent < 0 ? -1 : newIndex[static_cast<std::size_t>(parent)];
    }
    doc.objects = std::move(sorted);
    // Both maps were filled with file positions, so they need the same translation. A component's
    // place within its object doesn't change.
    for (auto& [id, index] : doc.objectIds) {
        index = newIndex[static_cast<std::size_t>(index)];
    }
    for (auto& [id, where] : doc.componentIds) {
        where.first = newIndex[static_cast<std::size_t>(where.first)];
    }
    return {};
}

Status Build(Document& doc, DocumentKind kind) {
    if (!doc.json.is_object()) {
        return Status::Error(doc.file + ": expected an object with \"objects\"");
    }
    const Json* objects = nullptr;
    for (const auto& [key, value] : doc.json.items()) {
        if (key != "objects") {
            return Status::Error(doc.file + ": unknown key " + Quoted(key) +
                                 " (a file has only \"objects\")");
        }
        objects = &value;
    }
    if (!objects || !objects->is_array()) {
        return Status::Error(doc.file + ": \"objects\" must be a list of objects");
    }
    std::vector<std::string> parentIds(objects->size());
    doc.objects.reserve(objects->size());
    for (std::size_t i = 0; i < objects->size(); ++i) {
        EntryReader reader(doc, i, (*objects)[i]);
        Result<ObjectEntry> entry = reader.Read(parentIds[i]);
        if (!entry) {
            return entry.ToStatus();
        }
        // Objects and components share one set of ids, because a component reference may name
        // either and the id must settle which is meant.
        auto duplicate = [&](const std::string& id) {
            return doc.objectIds.count(id) > 0 || doc.componentIds.count(id) > 0;
        };
        if (duplicate(entry->id)) {
            return reader.Fail("id", "the id " + Quoted(entry->id) + " is used twice");
        }
        const int index = static_cast<int>(doc.objects.size());
        // Recorded before the components are checked, so a component can't reuse the id of its own
        // object either.
        doc.objectIds.emplace(entry->id, index);
        for (std::size_t c = 0; c < entry->components.size(); ++c) {
            const std::string& id = entry->components[c].id;
            if (id.empty()) {
                continue;
            }
            if (duplicate(id)) {
                return reader.Fail("id", "the id " + Quoted(id) + " is used twice");
            }
            doc.componentIds.emplace(id, std::pair{index, static_cast<int>(c)});
        }
        doc.objects.push_back(std::move(entry).Value());
    }
    // Must come before the root count, as every entry's parent is still -1 until the ids are
    // resolved.
    if (Status s = OrderByParents(doc, parentIds); !s) {
        return s;
    }
    // Scenes may have any number of roots, even none. Since loops were ruled out above, a count of
    // 0 here means the object list is empty.
    if (kind == DocumentKind::Template) {
        std::string roots;
        int count = 0;
        for (const ObjectEntry& o : doc.objects) {
            if (o.parent < 0) {
                roots += (count++ ? ", " : "") + Quoted(o.id);
            }
        }
        if (count != 1) {
            return Status::Error(doc.file +
                                 ": a template has exactly one root object, this one has " +
                                 std::to_string(count) + (count ? " (" + roots + ")" : ""));
        }
    }
    return {};
}

}  // namespace

// The index isn't checked, so it must be a valid position in objects.
std::string Document::ObjectLabel(int index) const {
    return "object " + Quoted(objects[static_cast<std::size_t>(index)].id);
}

// The Document is put on the heap before parsing and is never copied or moved afterwards, which
// keeps the entries' pointers into its json valid. Callers get it as const for the same reason.
Result<std::shared_ptr<const Document>> ParseDocument(std::string_view text, std::string label,
                                                      DocumentKind kind) {
    auto doc = std::make_shared<Document>();
    doc->file = std::move(label);
    try {
        doc->json = Json::parse(text);
    } catch (const Json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error...",
        // or for a number too large for a double "[json.exception.out_of_range.406] number
        // overflow parsing '1e999'".
        std::string reason = e.what();
        const std::string marker = "parse error ";
        if (auto at = reason.find(marker); at != std::string::npos) {
            reason = reason.substr(at + marker.size());
        } else if (auto end = reason.find("] "); end != std::string::npos) {
            reason = "(" + reason.substr(end + 2) + ")";
        }
        return Status::Error(doc->file + ": bad JSON " + reason);
    }
    if (Status s = Build(*doc, kind); !s) {
        return s;
    }
    return std::shared_ptr<const Document>(std::move(doc));
}

Result<std::shared_ptr<const Document>> LoadDocument(const std::filesystem::path& path,
                                                     std::string label, DocumentKind kind) {
    Result<std::string> text = dermaga::ReadFile(path);
    if (!text) {
        return Status::Error(label + ": the file cannot be read");
    }
    // The label is moved only here, after its last use in the message above.
    return ParseDocument(text.Value(), std::move(label), kind);
}

}  // namespace engine::content
