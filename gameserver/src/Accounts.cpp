/*
 * Checks new accounts, reads them from CSV and adds them to the store as one group, all or none.
 * ParseAccountsCsv checks each record as it goes, so that errors carry a line number; AddAccounts
 * checks again and so does not depend on where its list came from. It hashes the passwords on
 * several threads first and then writes all records in a single unit of work.
 */
#include "gameserver/Accounts.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <set>
#include <thread>
#include <tuple>

#include "Csv.h"

namespace gameserver {
namespace {

// These limits are compared with string sizes, which count bytes: an "é" in UTF-8 counts as two.
constexpr std::size_t kMaxFieldLength = 200;
constexpr std::size_t kMinPasswordLength = 4;
constexpr std::size_t kMaxPasswordLength = 1024;
constexpr std::size_t kGeneratedPasswordLength = 12;

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool HasControlCharacter(std::string_view text) {
    // Taken as unsigned so that the bytes of UTF-8 letters, 0x80 and up, do not turn negative and
    // count as below 0x20. Tabs and line breaks are refused.
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// An optional field may be empty, but its length and characters are still checked. A value of 200
// bytes passes, one of 201 does not.
Status CheckField(std::string_view name, std::string_view value, bool required) {
    if (required && value.empty()) {
        return Status::Error(std::string(name) + " is empty");
    }
    if (value.size() > kMaxFieldLength || HasControlCharacter(value)) {
        return Status::Error(std::string(name) + " must be at most " +
                             std::to_string(kMaxFieldLength) +
                             " characters without control characters");
    }
    return {};
}

std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// Also rewrites the gender, "M" to "male" for example, and AddAccounts stores that form. Running
// it twice on an account does no harm, as "male" and "female" map to themselves.
Status CheckNewAccount(NewAccount& account) {
    for (const auto& [name, value, required] :
         {std::tuple<std::string_view, std::string_view, bool>{"the employee number", account.Wemp,
                                                               true},
          {"the name", account.Name, true},
          {"the branch", account.BranchId, false},
          {"the division", account.DivisionId, false}}) {
        if (Status checked = CheckField(name, value, required); !checked) {
            return checked;
        }
    }
    const std::string gender = Lower(account.Gender);
    if (gender == "male" || gender == "m") {
        account.Gender = "male";
    } else if (gender == "female" || gender == "f") {
        account.Gender = "female";
    } else {
        return Status::Error("the gender must be male or female");
    }
    // No password at all is accepted, and AddAccounts then generates one; a password that is set
    // but empty is refused.
    if (account.Password && (account.Password->size() < kMinPasswordLength ||
                             account.Password->size() > kMaxPasswordLength)) {
        return Status::Error("the password must have " + std::to_string(kMinPasswordLength) +
                             " to " + std::to_string(kMaxPasswordLength) + " characters");
    }
    return {};
}

Result<std::vector<NewAccount>> ParseAccountsCsv(std::string_view text) {
    Result<std::vector<CsvRecord>> records = ParseCsv(text);
    if (!records) {
        return records.ToStatus();
    }
    std::vector<NewAccount> accounts;
    for (const CsvRecord& record : records.Value()) {
        const auto& fields = record.Fields;
        // Only the first record can be a heading, in any letter case. The address comparison works
        // because the loop goes through the records by reference.
        if (&record == &records->front() && Lower(fields[0]) == "wemp") {
            continue;
        }
        const std::string where = "line " + std::to_string(record.Line) + ": ";
        if (fields.size() < 3 || fields.size() > 6) {
            return Status::Error(where +
                                 "expected wemp,name,gender[,branch[,division[,password]]]");
        }
        NewAccount account;
        account.Wemp = fields[0];
        account.Name = fields[1];
        account.Gender = fields[2];
        // Missing trailing columns become empty text: "17,Ann,f" gives an empty branch and
        // division, which the check allows.
        account.BranchId = fields.size() > 3 ? fields[3] : "";
        account.DivisionId = fields.size() > 4 ? fields[4] : "";
        // An empty sixth column means no password; set as "", it would fail the length check.
        if (fields.size() > 5 && !fields[5].empty()) {
            account.Password = fields[5];
        }
        if (Status checked = CheckNewAccount(account); !checked) {
            return Status::Error(where + checked.Message());
        }
        accounts.push_back(std::move(account));
    }
    return accounts;
}

Result<std::vector<CreatedAccount>> AddAccounts(store::Store& store,
                                                std::vector<NewAccount> accounts,
                                                const PasswordSettings& settings) {
    std::set<std::string> seen;
    for (NewAccount& account : accounts) {
        if (Status checked = CheckNewAccount(account); !checked) {
            return Status::Error(account.Wemp + ": " + checked.Message());
        }
        // Finds repeats within the list before the costly hashing. Numbers already in the store
        // are found only by the write.
        if (!seen.insert(account.Wemp).second) {
            return Status::Error("employee number " + account.Wemp + " is listed twice");
        }
    }
    // Sized in advance, so each thread writes only the elements of its own index and needs no
    // lock. An outcome left untouched counts as success.
    std::vector<CreatedAccount> created(accounts.size());
    std::vector<store::Account> records(accounts.size());
    std::vector<Status> outcomes(accounts.size());
    std::atomic<std::size_t> next = 0;
    const std::int64_t now = UnixNow();
    auto hashSome = [&] {
        // Each fetch of next gives an index to one thread only. With 3 accounts and 2 threads, 0,
        // 1 and 2 are handed out once, and 3 and 4 end the two loops.
        for (std::size_t i = next++; i < accounts.size(); i = next++) {
            const NewAccount& account = accounts[i];
            created[i].Wemp = account.Wemp;
            std::string password;
            if (account.Password) {
                password = *account.Password;
            } else {
                Result<std::string> generated = GeneratePassword(kGeneratedPasswordLength);
                if (!generated) {
                    outcomes[i] = generated.ToStatus();
                    continue;
                }
                password = generated.Value();
                // Kept only for generated passwords, so the caller can pass them on; the stored
                // record gets just the hash.
                created[i].GeneratedPassword = password;
            }
            Result<std::string> hash = HashPassword(password, settings);
            if (!hash) {
                outcomes[i] = hash.ToStatus();
                continue;
            }
            records[i] = store::Account{account.Wemp,       account.Name,
                                        account.Gender,     account.BranchId,
                                        account.DivisionId, std::move(hash.Value()),
                                        std::nullopt,       now};
        }
    };
    // hardware_concurrency may return 0, which becomes 1. The + 1 keeps the upper bound at 1 for
    // an empty list, as clamp needs. With 3 accounts on 16 cores this gives 4: three new threads
    // and the calling one.
    const std::size_t threads =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, accounts.size() + 1);
    std::vector<std::jthread> hashers;
    for (std::size_t i = 1; i < threads; ++i) {
        hashers.emplace_back(hashSome);
    }
    hashSome();
    // Destroying the jthreads joins them, so outcomes and records are complete before they are
    // read.
    hashers.clear();
    // Reports the first failure in list order, whichever thread finished first; nothing has been
    // written yet.
    for (const Status& outcome : outcomes) {
        if (!outcome) {
            return outcome;
        }
    }
    // An error returned from here rolls back the whole unit: if the third number already exists,
    // the first two are not kept either. With the hashing done beforehand, the transaction stays
    // short.
    Status written = store.Write([&records](store::Transaction& transaction) -> Status {
        for (const store::Account& record : records) {
            Result<bool> added = transaction.AddAccount(record);
            if (!added) {
                return added.ToStatus();
            }
            if (!added.Value()) {
                return Status::Error("employee number " + record.Wemp + " already exists");
            }
        }
        return {};
    });
    if (!written) {
        return written;
    }
    return created;
}

}  // namespace gameserver
