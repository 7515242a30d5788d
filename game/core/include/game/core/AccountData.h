#pragma once

#include <string>

namespace game {

/// The stored account of the signed-in player.
struct BaseAccountData {
    /// Employee number.
    std::string PlayerId;
    std::string PlayerName;
    /// Login user name.
    std::string PlayerUserName;
    std::string Gender;
    std::string BranchId;

    /// The fields in save order.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("PlayerId", self.PlayerId);
        visit("PlayerName", self.PlayerName);
        visit("PlayerUserName", self.PlayerUserName);
        visit("Gender", self.Gender);
        visit("BranchId", self.BranchId);
    }
    bool operator==(const BaseAccountData&) const = default;
};

/// The account record of the account file; adds nothing to its base.
struct AccountData : BaseAccountData {
    bool operator==(const AccountData&) const = default;
};

}  // namespace game
