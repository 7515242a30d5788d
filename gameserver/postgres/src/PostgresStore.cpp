/*
 * Runs each unit of work as one PostgreSQL transaction on a connection borrowed from a bounded
 * pool. Write and Read both go through Impl::Run, which takes a connection, opens the transaction,
 * lends the work a Session on it, commits or aborts by the work's outcome, and gives the
 * connection back or drops it. SQL arrives with SQLite's numbered parameters and is translated and
 * prepared once per connection. Open runs the schema migration along the same path, so a store is
 * handed out only after that has committed.
 */
#include "gameserver/postgres/PostgresStore.h"

#include <condition_variable>
#include <mutex>
#include <pqxx/pqxx>
#include <unordered_map>
#include <vector>

namespace gameserver::postgres {
namespace {

// Any fixed number: every server process takes this lock to update the schema one at a time.
constexpr std::int64_t kSchemaLock = 0x64657267;

// PostgreSQL type ids whose values are read as integers.
constexpr pqxx::oid kInt8 = 20;
constexpr pqxx::oid kInt2 = 21;
constexpr pqxx::oid kInt4 = 23;

// "?1" becomes "$1": the shared statements use SQLite's spelling of numbered parameters.
std::string Translate(std::string_view sql) {
    std::string text(sql);
    // Only the question mark is replaced, so "a = ?12" becomes "a = $12". The scan knows nothing
    // of quotes: a statement must not hold "?" and a digit inside a literal. The i + 1 bound also
    // ends the loop at once on empty text.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '?' && text[i + 1] >= '0' && text[i + 1] <= '9') {
            text[i] = '$';
        }
    }
    return text;
}

// One connection and the statements prepared on it.
class Connection {
public:
    explicit Connection(const std::string& url) : raw_(url) {
        // Keeps the server from sending notices below warning level, such as the one for a table
        // that already exists.
        raw_.set_variable("client_min_messages", "WARNING");
    }
    pqxx::connection& Raw() { return raw_; }

    // The untranslated SQL is the key. Names count up with the map, s0, then s1, and since entries
    // are not removed, no name comes twice on a connection. The returned reference survives later
    // insertions because unordered_map does not move its elements.
    const std::string& StatementFor(std::string_view sql) {
        auto found = names_.find(std::string(sql));
        if (found != names_.end()) {
            return found->second;
        }
        std::string name = "s" + std::to_string(names_.size());
        // Prepared before it is recorded: if this throws, names_ holds no name the server does not
        // know. Prepared statements belong to the connection, not the transaction, so a rollback
        // leaves the map correct.
        raw_.prepare(name, Translate(sql));
        return names_.emplace(std::string(sql), std::move(name)).first->second;
    }

private:
    pqxx::connection raw_;
    std::unordered_map<std::string, std::string> names_;
};

class Session : public store::SqlSession {
public:
    Session(Connection& connection, pqxx::transaction_base& transaction)
        : connection_(connection), transaction_(transaction) {}

    Result<store::SqlResult> Run(std::string_view sql,
                                 std::span<const store::SqlValue> params) override {
        try {
            // Owns the parameter texts until the statement has run; values only points into it.
            std::vector<std::string> texts;
            texts.reserve(params.size());
            for (const store::SqlValue& param : params) {
                if (const auto* number = std::get_if<std::int64_t>(&param)) {
                    texts.push_back(std::to_string(*number));
                } else if (const auto* text = std::get_if<std::string_view>(&param)) {
                    // Copied because a string_view need not end in a NUL, which the C string
                    // passed below must.
                    texts.emplace_back(*text);
                } else {
                    // A placeholder for null, so that texts[i] and params[i] keep the same index.
                    texts.emplace_back();
                }
            }
            std::vector<const char*> values;
            values.reserve(params.size());
            // Pointers are taken in a second pass, once texts has stopped growing: moving a short
            // string would move its characters too. Null becomes a null pointer, while empty text
            // stays a pointer to "".
            for (std::size_t i = 0; i < params.size(); ++i) {
                const bool null = std::holds_alternative<std::nullptr_t>(params[i]);
                values.push_back(null ? nullptr : texts[i].c_str());
            }
            const pqxx::result rows = transaction_.exec_prepared(
                connection_.StatementFor(sql), pqxx::prepare::make_dynamic_params(values));
            return Convert(rows);
        } catch (const std::exception& error) {
            return Status::Error(std::string("PostgreSQL: ") + error.what());
        }
    }

private:
    static store::SqlResult Convert(const pqxx::result& rows) {
        store::SqlResult result;
        result.Affected = static_cast<std::int64_t>(rows.affected_rows());
        const auto columns = rows.columns();
        // Column types hold for the whole result, so they are looked up once and not for each row.
        // Types other than the three integer ones come out as text: a boolean true arrives as "t".
        std::vector<bool> integer(columns);
        for (pqxx::row::size_type column = 0; column < columns; ++column) {
            const pqxx::oid type = rows.column_type(column);
            integer[column] = type == kInt8 || type == kInt4 || type == kInt2;
        }
        result.Rows.reserve(rows.size());
        for (const pqxx::row& row : rows) {
            auto& out = result.Rows.emplace_back();
            out.reserve(columns);
            for (pqxx::row::size_type column = 0; column < columns; ++column) {
                const pqxx::field field = row[column];
                if (field.is_null()) {
                    out.emplace_back(nullptr);
                } else if (integer[column]) {
                    out.emplace_back(field.as<std::int64_t>());
                } else {
                    out.emplace_back(std::string(field.c_str(), field.size()));
                }
            }
        }
        return result;
    }

    // Both are borrowed from Impl::Run, so a Session must not be kept after the work returns.
    Connection& connection_;
    pqxx::transaction_base& transaction_;
};

}  // namespace

struct PostgresStore::Impl {
    PostgresSettings Settings;
    std::mutex Mutex;
    std::condition_variable Freed;
    std::vector<std::unique_ptr<Connection>> Idle;
    // Connections that are idle, lent out or being opened, at most Settings.Connections. Guarded
    // by Mutex, as Idle is. With one lent and one idle, Open is 2 and Idle holds 1.
    int Open = 0;

    Result<std::unique_ptr<Connection>> Take() {
        std::unique_lock lock(Mutex);
        // Waits without a time limit, so work that starts another unit of work on the same store
        // can block itself when the pool is used up.
        Freed.wait(lock, [this] { return !Idle.empty() || Open < Settings.Connections; });
        if (!Idle.empty()) {
            auto connection = std::move(Idle.back());
            Idle.pop_back();
            return connection;
        }
        // The place is counted before the lock is released, or two threads could both take the
        // last one. Connecting then goes on without the mutex, so others can still return
        // connections.
        ++Open;
        lock.unlock();
        try {
            return std::make_unique<Connection>(Settings.Url);
        } catch (const std::exception& error) {
            // Gives the counted place back; otherwise each failed attempt would shrink the pool
            // until Take waited forever.
            Drop();
            // libpq's message names the host and the reason, never the password.
            return Status::Error(std::string("cannot connect to PostgreSQL: ") + error.what());
        }
    }

    void Give(std::unique_ptr<Connection> connection) {
        {
            std::lock_guard lock(Mutex);
            Idle.push_back(std::move(connection));
        }
        Freed.notify_one();
    }

    void Drop() {
        {
            std::lock_guard lock(Mutex);
            --Open;
        }
        Freed.notify_one();
    }

    // TransactionType decides whether the work may write. Errors come back as a Status, whether
    // the body returned them or libpqxx threw them.
    template <class TransactionType, class Body>
    Status Run(const Body& body) {
        Result<std::unique_ptr<Connection>> taken = Take();
        if (!taken) {
            return taken.ToStatus();
        }
        std::unique_ptr<Connection> connection = std::move(taken.Value());
        Status outcome;
        try {
            // Lives inside the try block so that it is closed, and rolled back if an exception
            // left it open, before the connection goes to another thread.
            TransactionType transaction(connection->Raw());
            Session session(*connection, transaction);
            outcome = body(session);
            if (outcome) {
                transaction.commit();
            } else {
                transaction.abort();
            }
        } catch (const std::exception& error) {
            // Also replaces a success already in outcome when commit throws. If the connection
            // broke during the commit, the error does not prove that nothing was stored.
            outcome = Status::Error(std::string("PostgreSQL: ") + error.what());
        }
        if (connection->Raw().is_open()) {
            Give(std::move(connection));
        } else {
            // Closed before its place is freed, so the server does not see more connections than
            // the limit.
            connection.reset();
            Drop();
        }
        return outcome;
    }
};

PostgresStore::PostgresStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PostgresStore::~PostgresStore() = default;

Result<std::unique_ptr<PostgresStore>> PostgresStore::Open(const PostgresSettings& settings) {
    if (settings.Connections < 1 || settings.Connections > 256) {
        return Status::Error("the PostgreSQL store needs 1 to 256 connections");
    }
    auto impl = std::make_unique<Impl>();
    impl->Settings = settings;
    // The lock lasts until this transaction ends. A second process waits at the SELECT and then
    // migrates from the schema the first one committed. The connection opened here stays in the
    // pool.
    Status migrated = impl->Run<pqxx::work>([](Session& session) {
        const store::SqlValue lock = kSchemaLock;
        Result<store::SqlResult> locked =
            session.Run("SELECT pg_advisory_xact_lock(?1)", {&lock, 1});
        return locked ? store::Migrate(session) : locked.ToStatus();
    });
    if (!migrated) {
        return Status::Error("cannot update the PostgreSQL schema: " + migrated.Message());
    }
    return std::unique_ptr<PostgresStore>(new PostgresStore(std::move(impl)));
}

Status PostgresStore::Write(const store::Work& work) {
    return impl_->Run<pqxx::work>([&work](Session& session) {
        store::Transaction records(session);
        return work(records);
    });
}

Status PostgresStore::Read(const store::Work& work) {
    // The server refuses changes to the records in a read transaction. At its default isolation
    // level each statement sees what was committed when that statement began, not one snapshot for
    // the whole unit.
    return impl_->Run<pqxx::read_transaction>([&work](Session& session) {
        store::Transaction records(session);
        return work(records);
    });
}

}  // namespace gameserver::postgres
