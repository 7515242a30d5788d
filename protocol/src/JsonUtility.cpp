#include "protocol/JsonUtility.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "Text.h"
#include "common/FloatText.h"
#include "common/JsonReader.h"

namespace protocol::json_detail {
namespace {

// Records nest a few levels; free-form members (Permission, details) get some slack. The limit
// keeps hostile input from exhausting the stack in the reader and the recursive copy and dump
// of a value.
constexpr int kMaxDepth = 64;
// Objects up to this size look for a repeated member by scanning, which is quicker than any
// index for the few members a record has; larger ones get an index, so that no object costs
// the square of its size.
constexpr std::size_t kScannedMembers = 16;

std::string PathText(const Path* path) {
    if (path == nullptr) {
        return "the JSON text";
    }
    std::vector<std::string_view> names;
    for (const Path* at = path; at != nullptr; at = at->Parent) {
        names.push_back(at->Name);
    }
    std::string text = "member \"";
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (name != names.rbegin()) {
            text += '.';
        }
        text += *name;
    }
    return text + "\"";
}

Status OutOfRange(const Path* path, const Json& found) {
    return Status::Error(PathText(path) + ": the number " + found.dump() + " is out of range");
}

// Builds the JSON value from the strict reader's events, with the JSON library's number
// kinds: unsigned for integers from 0 up, signed below 0, and doubles for the rest and for
// integers outside 64 bits. A repeated member keeps its first place and its last value.
class ValueBuilder {
public:
    bool Null() { return Place(Json(nullptr)); }
    bool Bool(bool value) { return Place(Json(value)); }
    bool Number(std::string_view text, bool integral) {
        const char* first = text.data();
        const char* last = text.data() + text.size();
        if (integral) {
            if (text.front() != '-') {
                std::uint64_t value = 0;
                if (std::from_chars(first, last, value).ec == std::errc()) {
                    return Place(Json(value));
                }
            } else {
                std::int64_t value = 0;
                if (std::from_chars(first, last, value).ec == std::errc()) {
                    return Place(Json(value));
                }
            }
        }
        double value = 0;
        if (std::from_chars(first, last, value).ec != std::errc()) {
            problem_ = "the number " + std::string(text) + " is out of range";
            return false;
        }
        return Place(Json(value));
    }
    bool String(std::string_view text) { return Place(Json(std::string(text))); }
    bool Key(std::string_view name) {
        key_.assign(name);
        return true;
    }
    bool BeginObject() { return OpenContainer(Json::object()); }
    bool BeginArray() { return OpenContainer(Json::array()); }
    bool EndObject() { return Close(); }
    bool EndArray() { return Close(); }
    std::string_view Problem() const { return problem_; }

    Json& Root() { return root_; }

private:
    // An open container, with the index of its members once it has many.
    struct Open {
        Json* Value;
        std::unordered_map<std::string, std::size_t> Index;
    };

    Json& Insert(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return root_;
        }
        Open& parent = open_.back();
        if (parent.Value->is_array()) {
            parent.Value->push_back(std::move(value));
            return parent.Value->back();
        }
        // Held as the plain vector it is: the map's own lookups and insertion scan it.
        auto& members =
            static_cast<Json::object_t::Container&>(parent.Value->get_ref<Json::object_t&>());
        if (Json* repeated = FindRepeated(parent, members)) {
            *repeated = std::move(value);
            return *repeated;
        }
        if (!parent.Index.empty() || members.size() == kScannedMembers) {
            if (parent.Index.empty()) {
                for (std::size_t i = 0; i < members.size(); ++i) {
                    parent.Index.emplace(members[i].first, i);
                }
            }
            parent.Index.emplace(key_, members.size());
        }
        members.emplace_back(key_, std::move(value));
        return members.back().second;
    }
    Json* FindRepeated(Open& parent, Json::object_t::Container& members) const {
        if (!parent.Index.empty()) {
            const auto found = parent.Index.find(key_);
            return found == parent.Index.end() ? nullptr : &members[found->second].second;
        }
        for (auto& member : members) {
            if (member.first == key_) {
                return &member.second;
            }
        }
        return nullptr;
    }
    bool Place(Json value) {
        Insert(std::move(value));
        return true;
    }
    // Only the open containers are held by address: their parents do not change until they
    // close.
    bool OpenContainer(Json container) {
        open_.push_back(Open{&Insert(std::move(container)), {}});
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    Json root_;
    std::vector<Open> open_;
    std::string key_;
    std::string problem_;
};

}  // namespace

Json FloatToJson(float value) {
    // Through the float's own shortest text, so 0.01f is written 0.01 and not as the
    // double nearest to it.
    return Json(dermaga::ShortestFloatDouble(value));
}

const Json* FindMember(const Json& object, std::string_view name) {
    const auto exact = object.find(name);
    if (exact != object.end()) {
        return &*exact;
    }
    for (auto member = object.begin(); member != object.end(); ++member) {
        if (EqualsIgnoreCase(member.key(), name)) {
            return &*member;
        }
    }
    return nullptr;
}

Status TypeError(const Path* path, std::string_view expected, const Json& found) {
    return Status::Error(PathText(path) + ": expected " + std::string(expected) + ", found " +
                         found.type_name());
}

Status ReadInteger(const Json& value, std::int64_t min, std::int64_t max, const Path* path,
                   std::int64_t& out) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(max)) {
            return OutOfRange(path, value);
        }
        out = static_cast<std::int64_t>(number);
        return {};
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < min || number > max) {
            return OutOfRange(path, value);
        }
        out = number;
        return {};
    }
    return TypeError(path, "an integer", value);
}

Status ReadFloat(const Json& value, double max, const Path* path, double& out) {
    if (!value.is_number()) {
        return TypeError(path, "a number", value);
    }
    const auto number = value.get<double>();
    // Up to half a step beyond the largest value still rounds to it (the shortest text of the
    // largest float reads back slightly above it).
    if (!std::isfinite(number) || std::fabs(number) > max + max * 0x1p-25) {
        return OutOfRange(path, value);
    }
    out = std::clamp(number, -max, max);
    return {};
}

Status ReadDateTime(const Json& value, const Path* path, DateTime& out) {
    if (!value.is_string()) {
        return TypeError(path, "a date and time string", value);
    }
    Result<DateTime> parsed = DateTime::ParseIso8601(value.get_ref<const std::string&>());
    if (!parsed) {
        return Status::Error(PathText(path) + ": " + parsed.Message());
    }
    out = parsed.Value();
    return {};
}

Result<Json> Parse(std::string_view text) {
    ValueBuilder builder;
    std::string error;
    if (!dermaga::json::ReadJson(text, builder, kMaxDepth, error)) {
        return Result<Json>::Error("not valid JSON: " + error);
    }
    return std::move(builder.Root());
}

}  // namespace protocol::json_detail
