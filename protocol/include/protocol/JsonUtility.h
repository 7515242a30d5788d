#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "protocol/DateTime.h"
#include "protocol/Result.h"

namespace protocol {

/// A JSON value whose objects keep their members in the order they were written.
using Json = nlohmann::ordered_json;

namespace json_detail {

/// Where a member sits in the JSON text, built on the stack and spelled out only on an error.
struct Path {
    const Path* Parent = nullptr;
    std::string_view Name;
};

struct NullVisit {
    template <class T>
    void operator()(std::string_view, T&) const {}
};

/// A record lists its JSON members once, in a static Members(self, visit) that calls
/// visit(name, member) for each member in wire order, its bases' members first.
template <class T>
concept Record = requires(T& record) {
    T::Members(record, NullVisit{});
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Writing, straight to text without building a JSON tree first.
Json FloatToJson(float value);
Status AppendString(std::string_view text, std::string& out);
void AppendInteger(std::int64_t value, std::string& out);
void AppendFloat(float value, std::string& out);
Status AppendAsciiJson(const Json& value, std::string& out);

// Reading.
const Json* FindMember(const Json& object, std::string_view name);
Status TypeError(const Path* path, std::string_view expected, const Json& found);
Status ReadInteger(const Json& value, std::int64_t min, std::int64_t max, const Path* path,
                   std::int64_t& out);
Status ReadFloat(const Json& value, double max, const Path* path, double& out);
Status ReadDateTime(const Json& value, const Path* path, DateTime& out);
Result<Json> Parse(std::string_view text);

template <class T>
Json ToJson(const T& value) {
    if constexpr (Record<T>) {
        Json object = Json::object();
        T::Members(value, [&object](std::string_view name, const auto& member) {
            object[std::string(name)] = ToJson(member);
        });
        return object;
    } else if constexpr (IsOptional<T>::value) {
        return value ? ToJson(*value) : Json(nullptr);
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatToJson(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return Json(value.ToIso8601());
    } else {
        return Json(value);
    }
}

template <class T>
Status WriteText(const T& value, std::string& out) {
    if constexpr (Record<T>) {
        out += '{';
        Status status;
        bool first = true;
        T::Members(value, [&](std::string_view name, const auto& member) {
            if (!status) {
                return;
            }
            if (!first) {
                out += ',';
            }
            first = false;
            status = AppendString(name, out);
            out += ':';
            if (status) {
                status = WriteText(member, out);
            }
        });
        out += '}';
        return status;
    } else if constexpr (IsOptional<T>::value) {
        if (!value) {
            out += "null";
            return {};
        }
        return WriteText(*value, out);
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
        return {};
    } else if constexpr (std::is_same_v<T, float>) {
        AppendFloat(value, out);
        return {};
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        AppendInteger(static_cast<std::int64_t>(value), out);
        return {};
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return AppendString(value.ToIso8601(), out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return AppendString(value, out);
    } else {
        static_assert(std::is_same_v<T, Json>, "no JSON form for this member type");
        return AppendAsciiJson(value, out);
    }
}

template <class T>
Status FromJson(const Json& value, T& out, const Path* path) {
    if constexpr (Record<T>) {
        if (!value.is_object()) {
            return TypeError(path, "an object", value);
        }
        Status status;
        T::Members(out, [&](std::string_view name, auto& member) {
            if (!status) {
                return;
            }
            // Members the JSON leaves out keep the record's constructed values.
            if (const Json* found = FindMember(value, name)) {
                const Path memberPath{path, name};
                status = FromJson(*found, member, &memberPath);
            }
        });
        return status;
    } else if constexpr (IsOptional<T>::value) {
        if (value.is_null()) {
            out.reset();
            return {};
        }
        typename T::value_type inner{};
        Status status = FromJson(value, inner, path);
        if (status) {
            out = std::move(inner);
        }
        return status;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) {
            return TypeError(path, "true or false", value);
        }
        out = value.template get<bool>();
        return {};
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        using Int = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                                std::type_identity<T>>::type;
        std::int64_t number = 0;
        Status status = ReadInteger(value, std::numeric_limits<Int>::min(),
                                    std::numeric_limits<Int>::max(), path, number);
        if (status) {
            out = static_cast<T>(number);
        }
        return status;
    } else if constexpr (std::is_floating_point_v<T>) {
        double number = 0;
        Status status = ReadFloat(value, std::numeric_limits<T>::max(), path, number);
        if (status) {
            out = static_cast<T>(number);
        }
        return status;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) {
            return TypeError(path, "a string", value);
        }
        out = value.template get<std::string>();
        return {};
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return ReadDateTime(value, path, out);
    } else {
        static_assert(std::is_same_v<T, Json>, "no JSON form for this member type");
        out = value;
        return {};
    }
}

}  // namespace json_detail

/// The JSON codec of the protocol records. Writing: every member under its own name in
/// declaration order, nulls written, floats in their shortest round-trip form, compact, and
/// every character outside ASCII escaped as \uXXXX so the text survives any ASCII transport.
/// Reading: members matched by name regardless of case, unknown members ignored, missing
/// members keep the record's constructed values, wrong types rejected.
class JsonUtility {
public:
    /// The record as a JSON value.
    template <class T>
    static Json ToJson(const T& record) {
        return json_detail::ToJson(record);
    }

    /// The record as compact ASCII JSON text, the same bytes as nlohmann's dump of ToJson with
    /// ensure_ascii; fails when a text member is not valid UTF-8.
    template <class T>
    static Result<std::string> Encode(const T& record) {
        std::string text;
        Status status = json_detail::WriteText(record, text);
        if (!status) {
            return Result<std::string>::Error("the JSON could not be written: " + status.Message());
        }
        return text;
    }

    /// The record read from JSON text. Fails with a message that names the offending member on
    /// text that is not JSON, nests too deeply, is the JSON null, or holds a wrong member type.
    template <class T>
    static Result<T> Decode(std::string_view json) {
        Result<Json> parsed = json_detail::Parse(json);
        if (!parsed) {
            return parsed.ToStatus();
        }
        if (parsed->is_null()) {
            return Result<T>::Error("the JSON text is null");
        }
        T record{};
        Status status = json_detail::FromJson(parsed.Value(), record, nullptr);
        if (!status) {
            return status;
        }
        return record;
    }
};

}  // namespace protocol
