#pragma once

// Turns the save records into JSON values and back, driven by each record's Fields(). The
// keyed layout (objects with the field names, in field order) is the JSON file and wire
// format; the positional layout (arrays in field order) is what the binary files carry, so
// that they do not repeat every key of every record.

#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "common/FloatText.h"
#include "engine/core/Result.h"

namespace game::codec {

using Json = nlohmann::ordered_json;

enum class Layout { Keyed, Positional };

template <class T>
concept Record = requires(T& t) {
    T::Fields(t, [](const char*, auto&) {});
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsPointer : std::false_type {};
template <class T>
struct IsPointer<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsPointer<std::optional<T>> : std::true_type {};

template <class T>
Json Encode(const T& value, Layout layout) {
    if constexpr (Record<T>) {
        Json out = layout == Layout::Keyed ? Json::object() : Json::array();
        T::Fields(value, [&out, layout](const char* name, const auto& field) {
            if (layout == Layout::Keyed) {
                out.emplace(name, Encode(field, layout));
            } else {
                out.push_back(Encode(field, layout));
            }
        });
        return out;
    } else if constexpr (IsVector<T>::value) {
        Json out = Json::array();
        for (const auto& element : value) {
            out.push_back(Encode<typename T::value_type>(element, layout));
        }
        return out;
    } else if constexpr (IsPointer<T>::value) {
        return value ? Encode(*value, layout) : Json();
    } else if constexpr (std::is_same_v<T, float>) {
        return dermaga::ShortestFloatDouble(value);
    } else {
        static_assert(std::is_same_v<T, std::string> || std::is_arithmetic_v<T>);
        return Json(value);
    }
}

namespace detail {

/// Why a value could not be read, and where: the path is built only on the way out of a
/// failure, so that reading a good record allocates no path text.
struct Failure {
    std::string path;
    std::string expected;
};
using Outcome = std::optional<Failure>;

inline Outcome Mismatch(std::string expected) {
    return Failure{"", std::move(expected)};
}

/// `failure` seen from one level up: `segment` ("name" or "[3]") goes in front of its path.
inline Outcome Within(std::string segment, Outcome failure) {
    if (failure) {
        const std::string& inner = failure->path;
        failure->path = inner.empty()     ? std::move(segment)
                        : inner[0] == '[' ? std::move(segment) + inner
                                          : std::move(segment) + "." + inner;
    }
    return failure;
}

template <class T>
Outcome DecodeScalar(const Json& in, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) {
            return Mismatch("true or false");
        }
        out = in.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!in.is_number_integer()) {
            return Mismatch("an integer");
        }
        bool fits = in.is_number_unsigned()
                        ? in.get<std::uint64_t>() <=
                              static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                        : in.get<std::int64_t>() >= std::numeric_limits<T>::min() &&
                              in.get<std::int64_t>() <= std::numeric_limits<T>::max();
        if (!fits) {
            return Mismatch("an integer in range");
        }
        out = in.is_number_unsigned() ? static_cast<T>(in.get<std::uint64_t>())
                                      : static_cast<T>(in.get<std::int64_t>());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.is_number()) {
            return Mismatch("a number");
        }
        out = in.get<T>();
    } else {
        static_assert(std::is_same_v<T, std::string>);
        if (!in.is_string()) {
            return Mismatch("a string");
        }
        out = in.get_ref<const std::string&>();
    }
    return std::nullopt;
}

template <class T>
Outcome DecodeValue(const Json& in, T& out, Layout layout) {
    if constexpr (Record<T>) {
        bool keyed = layout == Layout::Keyed;
        if (keyed ? !in.is_object() : !in.is_array()) {
            return Mismatch(keyed ? "an object" : "an array");
        }
        std::size_t index = 0;
        Outcome failure;
        T::Fields(out, [&](const char* name, auto& field) {
            if (failure) {
                return;
            }
            const Json* value = nullptr;
            if (keyed) {
                auto it = in.find(name);
                value = it != in.end() ? &*it : nullptr;
            } else if (index < in.size()) {
                value = &in[index];
            }
            if (value && !value->is_null()) {
                failure = Within(name, DecodeValue(*value, field, layout));
            }
            ++index;
        });
        if (!failure && !keyed && index != in.size()) {
            return Mismatch(std::to_string(index) + " fields");
        }
        return failure;
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) {
            return Mismatch("an array");
        }
        T list;
        list.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            typename T::value_type element{};
            if (!in[i].is_null() || IsPointer<typename T::value_type>::value) {
                if (Outcome failure = DecodeValue(in[i], element, layout)) {
                    return Within("[" + std::to_string(i) + "]", std::move(failure));
                }
            }
            list.push_back(std::move(element));
        }
        out = std::move(list);
        return std::nullopt;
    } else if constexpr (IsPointer<T>::value) {
        using Element = std::remove_cvref_t<decltype(*out)>;
        Element element{};
        if (!in.is_null()) {
            if (Outcome failure = DecodeValue(in, element, layout)) {
                return failure;
            }
        }
        if constexpr (std::is_same_v<T, std::shared_ptr<Element>>) {
            // A null element of a list still becomes a record: the model never holds a null one.
            out = std::make_shared<Element>(std::move(element));
        } else if (in.is_null()) {
            out.reset();
        } else {
            out = std::move(element);
        }
        return std::nullopt;
    } else {
        return DecodeScalar(in, out);
    }
}

}  // namespace detail

/// Reads `in` into `out`, which holds defaults. Missing keys and nulls keep the default; a
/// value of the wrong kind is an error naming its path ("UnlockedNPCList[3].Intimacy:
/// expected an integer in range"). On error `out` is partly filled: decode into a fresh
/// record and use it only on success.
template <class T>
engine::Status Decode(const Json& in, T& out, Layout layout) {
    detail::Outcome failure = detail::DecodeValue(in, out, layout);
    if (!failure) {
        return {};
    }
    return engine::Status::Error((failure->path.empty() ? std::string("record") : failure->path) +
                                 ": expected " + failure->expected);
}

}  // namespace game::codec
