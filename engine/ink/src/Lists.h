#pragma once

#include <string>
#include <vector>

#include "Object.h"
#include "StoryContent.h"

namespace engine::ink::detail {

/// ink list operations, with the reference's semantics (item order is insertion order,
/// printing orders by value). Lists are immutable once made: every operation returns a
/// new one.
class ListOps {
public:
    explicit ListOps(const StoryContent& content) : c_(content) {}

    /// Origin names of a list: its items' lists, or for an empty list the names it kept.
    std::vector<int16_t> OriginNames(const ListRep& l) const;
    /// The distinct list definitions a list belongs to, in order.
    std::vector<int16_t> Origins(const ListRep& l) const;

    ListRep* Union(const ListRep& a, const ListRep& b) const;
    ListRep* Intersect(const ListRep& a, const ListRep& b) const;
    ListRep* Without(const ListRep& a, const ListRep& b) const;
    bool Contains(const ListRep& a, const ListRep& b) const;
    bool Equals(const ListRep& a, const ListRep& b) const;
    bool GreaterThan(const ListRep& a, const ListRep& b) const;
    bool GreaterThanOrEquals(const ListRep& a, const ListRep& b) const;
    bool LessThan(const ListRep& a, const ListRep& b) const;
    bool LessThanOrEquals(const ListRep& a, const ListRep& b) const;
    ListRep* Inverse(const ListRep& l) const;
    ListRep* All(const ListRep& l) const;
    ListRep* MinAsList(const ListRep& l) const;
    ListRep* MaxAsList(const ListRep& l) const;
    /// Items whose values lie in [min, max].
    ListRep* SubRange(const ListRep& l, int32_t min, int32_t max) const;
    /// Each item moved by `delta` within its own list; items that fall off are dropped.
    ListRep* Shift(const ListRep& l, int32_t delta) const;

    /// Index of the max (min) item, the first of equal ones; -1 when empty.
    static int MaxIndex(const ListRep& l);
    static int MinIndex(const ListRep& l);
    static bool Has(const ListRep& l, const ListEntry& e);

    /// Items ordered as printed: by value, then by list name.
    std::vector<ListEntry> Ordered(const ListRep& l) const;
    /// Item names ordered by value, ", "-separated.
    void AppendText(std::string& out, const ListRep& l) const;
    std::string FullName(const ListEntry& e) const;
    std::string_view ItemName(const ListEntry& e) const {
        return c_.listDefs[e.origin].items[e.item].first;
    }
    /// The item of `def` with that value, if any.
    bool ItemWithValue(int16_t def, int32_t value, ListEntry& out) const;

private:
    const StoryContent& c_;
};

}  // namespace engine::ink::detail
