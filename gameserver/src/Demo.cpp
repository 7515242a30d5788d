/*
 * Makes sure the store has the demo account and an active event, adding just what is missing, so
 * that a further run changes nothing once both exist. One read finds out what is there; the
 * account and the event are then written in separate steps, the account first.
 */
#include "gameserver/Demo.h"

#include <chrono>
#include <string>

#include "gameserver/Accounts.h"
#include "gameserver/store/Transaction.h"

namespace gameserver {

namespace {

std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

Status SetUpDemo(store::Store& store, const PasswordSettings& passwords) {
    bool exists = false;
    bool hasEvent = false;
    Status read = store.Read([&](store::Transaction& transaction) -> Status {
        auto account = transaction.FindAccount(kDemoWemp);
        auto active = transaction.ActiveEvent();
        exists = account && account.Value().has_value();
        hasEvent = active && active.Value().has_value();
        // Passes on a failed lookup, since exists and hasEvent would otherwise be false and look
        // like missing data.
        return account ? active.ToStatus() : account.ToStatus();
    });
    if (!read) {
        return read;
    }
    if (!exists) {
        NewAccount demo{kDemoWemp, "Demo Player", "male",
                        "BID001",  "DIV001",      std::string(kDemoPassword)};
        auto added = AddAccounts(store, {demo}, passwords);
        if (!added) {
            return added.ToStatus();
        }
    }
    if (hasEvent) {
        return {};
    }
    return store.Write([](store::Transaction& transaction) -> Status {
        auto added = transaction.AddEvent(store::Event{1, "Demo event", true, UnixNow()});
        // Success with a false value means event 1 was not added, so it is activated instead.
        if (added && !added.Value()) {
            return transaction.ActivateEvent(1).ToStatus();
        }
        return added.ToStatus();
    });
}

}  // namespace gameserver
