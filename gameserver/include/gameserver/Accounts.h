#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameserver/Passwords.h"
#include "gameserver/store/Store.h"

namespace gameserver {

/// An account to create, as an operator gives it.
struct NewAccount {
    /// Employee number, compared exactly as the player types it.
    std::string Wemp;
    std::string Name;
    /// "male" or "female" ("m" and "f" in any case are accepted).
    std::string Gender;
    std::string BranchId;
    std::string DivisionId;
    /// At least 4 characters, the client's minimum; none generates one.
    std::optional<std::string> Password;
};

/// A created account and the password generated for it, shown to the operator once.
struct CreatedAccount {
    std::string Wemp;
    std::optional<std::string> GeneratedPassword;
};

/// Checks the account's fields and normalises its gender to "male" or "female".
Status CheckNewAccount(NewAccount& account);

/// Accounts from CSV records "wemp,name,gender,branch,division,password"; the last three may be
/// empty or left out (an empty password is generated). A first record whose first field is
/// "wemp" (in any case) is a header. Fails naming the line of the first bad record.
Result<std::vector<NewAccount>> ParseAccountsCsv(std::string_view text);

/// Creates the accounts, all or none: fails, naming it, when an employee number is taken or
/// repeated. Passwords are hashed in parallel before the one transaction.
Result<std::vector<CreatedAccount>> AddAccounts(store::Store& store,
                                                std::vector<NewAccount> accounts,
                                                const PasswordSettings& settings);

}  // namespace gameserver
