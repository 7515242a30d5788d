#pragma once

#include <functional>

#include "gameserver/store/Result.h"
#include "gameserver/store/Transaction.h"

namespace gameserver::store {

/// A unit of work on the records. It returns an error to undo what it did.
using Work = std::function<Status(Transaction&)>;

/// Where the server keeps its records. Safe to call from many threads at once.
class Store {
public:
    virtual ~Store() = default;
    /// Runs work in a transaction and returns once its changes are durable. When work returns
    /// an error, or the commit fails, none of its changes are kept and the error is returned.
    virtual Status Write(const Work& work) = 0;
    /// Runs work on a consistent view of the records; work must not change them.
    virtual Status Read(const Work& work) = 0;
};

/// Brings a store's tables to the current schema. A backend calls it at start, inside a
/// transaction that no other process can run at the same time.
Status Migrate(SqlSession& sql);

}  // namespace gameserver::store
