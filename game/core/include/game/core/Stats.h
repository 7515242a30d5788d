#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

/// The five value categories by their one-letter keys; the value is the category index.
enum class ZELStats { K = 0, L = 1, M = 2, P = 3, R = 4 };

/// A value category: the key that score tags use (upper case) and its display name.
struct CustomStats {
    std::string Name;
    std::string DisplayName;

    bool operator==(const CustomStats&) const = default;
};

/// A value category with the player's score in it.
struct CustomStatsWithValue : CustomStats {
    CustomStatsWithValue() = default;
    /// A category with score 0.
    CustomStatsWithValue(std::string name, std::string displayname)
        : CustomStats{std::move(name), std::move(displayname)} {}

    /// The score; never below 0 after a score tag.
    int Value = 0;

    /// The fields in save order.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("Name", self.Name);
        visit("DisplayName", self.DisplayName);
        visit("Value", self.Value);
    }
    bool operator==(const CustomStatsWithValue&) const = default;
};

/// The designer's stats preset from which the player's categories are built.
struct StatsData {
    std::string Name;
    std::vector<CustomStats> StatsList;
};

/// A plain copy of a stats preset; nothing uses it.
struct SerializableStatsData {
    std::string Name;
    std::vector<CustomStats> StatsList;
};

/// Category scores at the end of the previous assessment session, categories 0 to 4.
struct PrevSessionScoreData {
    int K = 0;
    int L = 0;
    int M = 0;
    int P = 0;
    int R = 0;

    /// The fields in save order.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("K", self.K);
        visit("L", self.L);
        visit("M", self.M);
        visit("P", self.P);
        visit("R", self.R);
    }
    bool operator==(const PrevSessionScoreData&) const = default;
};

}  // namespace game
