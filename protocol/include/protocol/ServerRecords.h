#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace protocol {

/// Login credentials. The password travels as typed, inside the encrypted envelope.
struct Auth {
    /// Employee number.
    std::optional<std::string> Wemp;
    std::optional<std::string> Password;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        visit("Wemp", self.Wemp);
        visit("Password", self.Password);
    }

    bool operator==(const Auth&) const = default;
};

/// A player's save: the save record's JSON text (empty text is allowed).
struct Save {
    std::optional<std::string> Wemp;
    std::optional<std::string> SaveData;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        visit("Wemp", self.Wemp);
        visit("SaveData", self.SaveData);
    }

    bool operator==(const Save&) const = default;
};

/// The scores of the five value categories for one assessment session.
struct Score {
    std::optional<std::string> Wemp;
    int EventId = 0;
    int SessionId = 0;
    /// Category 0.
    int KPoint = 0;
    /// Category 1.
    int LPoint = 0;
    /// Category 2.
    int MPoint = 0;
    /// Category 3.
    int PPoint = 0;
    /// Category 4.
    int RPoint = 0;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        visit("Wemp", self.Wemp);
        visit("EventId", self.EventId);
        visit("SessionId", self.SessionId);
        visit("KPoint", self.KPoint);
        visit("LPoint", self.LPoint);
        visit("MPoint", self.MPoint);
        visit("PPoint", self.PPoint);
        visit("RPoint", self.RPoint);
    }

    bool operator==(const Score&) const = default;
};

/// A play-session record; durations in whole seconds.
struct PlaySession {
    std::optional<std::string> Wemp;
    std::int64_t EventId = 0;
    std::int64_t SessionId = 0;
    std::int64_t DurationInSeconds = 0;
    std::int64_t AverageDurationInSeconds = 0;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        visit("Wemp", self.Wemp);
        visit("EventId", self.EventId);
        visit("SessionId", self.SessionId);
        visit("DurationInSeconds", self.DurationInSeconds);
        visit("AverageDurationInSeconds", self.AverageDurationInSeconds);
    }

    bool operator==(const PlaySession&) const = default;
};

/// The signed-in player as the server knows them.
struct User {
    std::optional<std::string> Wemp;
    std::optional<std::string> Name;
    std::optional<std::string> Gender;
    std::optional<std::string> BranchId;
    std::optional<std::string> DivisionId;

    /// JSON members in wire order.
    template <class Self, class Visit>
    static void Members(Self& self, Visit&& visit) {
        visit("Wemp", self.Wemp);
        visit("Name", self.Name);
        visit("Gender", self.Gender);
        visit("BranchId", self.BranchId);
        visit("DivisionId", self.DivisionId);
    }

    bool operator==(const User&) const = default;
};

}  // namespace protocol
