/*
 * Converts a SQL field to the type the caller needs, giving 0 or empty text instead of an error,
 * so FieldIsNull is what tells a null from a real zero or empty string.
 */
#include "gameserver/store/Sql.h"

#include <charconv>

namespace gameserver::store {

std::int64_t FieldInt(const SqlField& field) {
    if (const auto* number = std::get_if<std::int64_t>(&field)) {
        return *number;
    }
    if (const auto* text = std::get_if<std::string>(&field)) {
        std::int64_t number = 0;
        // Reads a leading number, so "12ab" gives 12; text without one, or out of range, leaves 0.
        std::from_chars(text->data(), text->data() + text->size(), number);
        return number;
    }
    return 0;
}

std::string FieldText(const SqlField& field) {
    if (const auto* text = std::get_if<std::string>(&field)) {
        return *text;
    }
    if (const auto* number = std::get_if<std::int64_t>(&field)) {
        return std::to_string(*number);
    }
    return {};
}

bool FieldIsNull(const SqlField& field) {
    return std::holds_alternative<std::nullptr_t>(field);
}

}  // namespace gameserver::store
