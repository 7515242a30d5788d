#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "gameserver/store/Result.h"

namespace gameserver::store {

/// A statement parameter: SQL NULL, an integer or a text. Texts are views: the caller keeps
/// them alive until Run returns.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string_view>;

/// A result field: SQL NULL, an integer or a text.
using SqlField = std::variant<std::nullptr_t, std::int64_t, std::string>;

/// The rows of a statement and the number of rows it inserted, changed or deleted.
struct SqlResult {
    std::vector<std::vector<SqlField>> Rows;
    std::int64_t Affected = 0;
};

/// One connection inside an open transaction, as a backend provides it. Statements are written
/// once for every backend, with numbered parameters ?1, ?2, ...; a backend that spells them
/// differently translates.
class SqlSession {
public:
    virtual ~SqlSession() = default;
    /// Runs one statement with its parameters.
    virtual Result<SqlResult> Run(std::string_view sql, std::span<const SqlValue> params) = 0;
};

/// The integer in a field; 0 for NULL, texts are read as decimal numbers.
std::int64_t FieldInt(const SqlField& field);
/// The text in a field; empty for NULL, integers written in decimal.
std::string FieldText(const SqlField& field);
/// True when the field is SQL NULL.
bool FieldIsNull(const SqlField& field);

}  // namespace gameserver::store
