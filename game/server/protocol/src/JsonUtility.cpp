#include "game/server/protocol/JsonUtility.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "Text.h"

namespace game::protocol::json_detail {
namespace {

// Records nest a few levels; free-form members (Permission, details) get some slack. The limit
// keeps hostile input from exhausting the stack in the recursive copy and dump of a value.
constexpr int kMaxDepth = 64;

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

// False when brackets nest deeper than kMaxDepth outside strings.
bool NestsWithinLimit(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxDepth) {
                return false;
            }
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

}  // namespace

Json FloatToJson(float value) {
    // Through the float's own shortest text, so 0.01f is written 0.01 and not as the
    // double nearest to it.
    const std::string text = ShortestFloat(value);
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return Json(number);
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
    if (!NestsWithinLimit(text)) {
        return Result<Json>::Error("the JSON text nests deeper than " + std::to_string(kMaxDepth) +
                                   " levels");
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        return Result<Json>::Error(std::string("not valid JSON: ") + error.what());
    }
}

}  // namespace game::protocol::json_detail
