/*
 * Implements the set operations, comparisons, ordering and printing of ink lists. Operations that
 * yield a list allocate a new one, which the caller takes over, and leave their inputs unchanged.
 * A list with items gets its origins from them, whereas an empty one has only its stored
 * originNames, so operations that may remove every item carry those names along. Items are not
 * kept sorted; Ordered sorts a copy where order matters.
 */
#include "Lists.h"

#include <algorithm>
#include <cctype>

namespace engine::ink::detail {

namespace {

// Culture-aware string order of the reference for list names: letters compare without
// case first, and lower case sorts before upper case on a tie.
int CompareNames(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // The cast is needed because tolower is undefined for negative char values.
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    // Length decides before case does, so "Ab" sorts before "abc".
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
        }
    }
    return 0;
}

// Takes the origin names separately so that the copy still knows its lists if the caller then
// removes all its items.
ListRep* Copy(const ListRep& l, const std::vector<int16_t>& names) {
    auto* out = new ListRep();
    out->items = l.items;
    out->originNames = names;
    return out;
}

}  // namespace

// Gives one entry per item, repeats included; Origins removes the repeats and keeps the order of
// first appearance.
std::vector<int16_t> ListOps::OriginNames(const ListRep& l) const {
    if (l.items.empty()) {
        return l.originNames;
    }
    std::vector<int16_t> names;
    names.reserve(l.items.size());
    for (const ListEntry& e : l.items) {
        names.push_back(e.origin);
    }
    return names;
}

std::vector<int16_t> ListOps::Origins(const ListRep& l) const {
    std::vector<int16_t> origins;
    for (int16_t n : OriginNames(l)) {
        if (std::find(origins.begin(), origins.end(), n) == origins.end()) {
            origins.push_back(n);
        }
    }
    return origins;
}

bool ListOps::Has(const ListRep& l, const ListEntry& e) {
    for (const ListEntry& x : l.items) {
        if (x.SameItem(e)) {
            return true;
        }
    }
    return false;
}

// Where both lists hold an item, the value from b wins. New items are appended at the end, so the
// result is not in value order.
ListRep* ListOps::Union(const ListRep& a, const ListRep& b) const {
    ListRep* out = Copy(a, OriginNames(a));
    for (const ListEntry& e : b.items) {
        bool found = false;
        for (ListEntry& x : out->items) {
            if (x.SameItem(e)) {
                x.value = e.value;
                found = true;
                break;
            }
        }
        if (!found) {
            out->items.push_back(e);
        }
    }
    return out;
}

// Records no origin names, so an empty intersection belongs to no list and All of it is empty too.
ListRep* ListOps::Intersect(const ListRep& a, const ListRep& b) const {
    auto* out = new ListRep();
    for (const ListEntry& e : a.items) {
        if (Has(b, e)) {
            out->items.push_back(e);
        }
    }
    return out;
}

ListRep* ListOps::Without(const ListRep& a, const ListRep& b) const {
    // The origins are read before the removal, so a list emptied here can still be expanded by All
    // or Inverse.
    ListRep* out = Copy(a, OriginNames(a));
    std::erase_if(out->items, [&](const ListEntry& e) { return Has(b, e); });
    return out;
}

bool ListOps::Contains(const ListRep& a, const ListRep& b) const {
    // An empty list is contained in nothing, not even in another empty list.
    if (b.items.empty() || a.items.empty()) {
        return false;
    }
    for (const ListEntry& e : b.items) {
        if (!Has(a, e)) {
            return false;
        }
    }
    return true;
}

// Equal sizes plus a one-way check are enough as long as no list holds an item twice. Origins are
// not compared, so any two empty lists are equal.
bool ListOps::Equals(const ListRep& a, const ListRep& b) const {
    if (a.items.size() != b.items.size()) {
        return false;
    }
    for (const ListEntry& e : a.items) {
        if (!Has(b, e)) {
            return false;
        }
    }
    return true;
}

// Returns -1 for an empty list, so callers must rule that out before using the index. On a tie the
// first item stored wins.
int ListOps::MaxIndex(const ListRep& l) {
    int best = -1;
    for (size_t i = 0; i < l.items.size(); ++i) {
        if (best < 0 || l.items[i].value > l.items[best].value) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

int ListOps::MinIndex(const ListRep& l) {
    int best = -1;
    for (size_t i = 0; i < l.items.size(); ++i) {
        if (best < 0 || l.items[i].value < l.items[best].value) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

// True only if all of a lies above all of b: items 2 and 3 are not greater than 1 and 2, because 2
// > 2 fails. An empty a is never greater.
bool ListOps::GreaterThan(const ListRep& a, const ListRep& b) const {
    if (a.items.empty()) {
        return false;
    }
    if (b.items.empty()) {
        return true;
    }
    return a.items[MinIndex(a)].value > b.items[MaxIndex(b)].value;
}

// Compares minimum with minimum and maximum with maximum, so it is not simply "greater or equal":
// items 2 and 3 pass against 1 and 2 although GreaterThan rejects them.
bool ListOps::GreaterThanOrEquals(const ListRep& a, const ListRep& b) const {
    if (a.items.empty()) {
        return false;
    }
    if (b.items.empty()) {
        return true;
    }
    return a.items[MinIndex(a)].value >= b.items[MinIndex(b)].value &&
           a.items[MaxIndex(a)].value >= b.items[MaxIndex(b)].value;
}

bool ListOps::LessThan(const ListRep& a, const ListRep& b) const {
    if (b.items.empty()) {
        return false;
    }
    if (a.items.empty()) {
        return true;
    }
    return a.items[MaxIndex(a)].value < b.items[MinIndex(b)].value;
}

bool ListOps::LessThanOrEquals(const ListRep& a, const ListRep& b) const {
    // Tested first, so two empty lists give false here even though Equals calls them equal.
    if (b.items.empty()) {
        return false;
    }
    if (a.items.empty()) {
        return true;
    }
    return a.items[MaxIndex(a)].value <= b.items[MaxIndex(b)].value &&
           a.items[MinIndex(a)].value <= b.items[MinIndex(b)].value;
}

// Collects what l lacks from each list definition it belongs to. An empty l with known origins
// therefore yields all their items.
ListRep* ListOps::Inverse(const ListRep& l) const {
    auto* out = new ListRep();
    for (int16_t d : Origins(l)) {
        const ListDef& def = c_.listDefs[d];
        for (size_t i = 0; i < def.items.size(); ++i) {
            ListEntry e{d, static_cast<int16_t>(i), def.items[i].second};
            if (!Has(l, e)) {
                out->items.push_back(e);
            }
        }
    }
    return out;
}

ListRep* ListOps::All(const ListRep& l) const {
    auto* out = new ListRep();
    for (int16_t d : Origins(l)) {
        const ListDef& def = c_.listDefs[d];
        for (size_t i = 0; i < def.items.size(); ++i) {
            ListEntry e{d, static_cast<int16_t>(i), def.items[i].second};
            if (!Has(*out, e)) {
                out->items.push_back(e);
            }
        }
    }
    return out;
}

ListRep* ListOps::MinAsList(const ListRep& l) const {
    auto* out = new ListRep();
    if (!l.items.empty()) {
        out->items.push_back(l.items[MinIndex(l)]);
    }
    return out;
}

ListRep* ListOps::MaxAsList(const ListRep& l) const {
    auto* out = new ListRep();
    if (!l.items.empty()) {
        out->items.push_back(l.items[MaxIndex(l)]);
    }
    return out;
}

// Both bounds are inclusive and the result is in value order: from 1, 3 and 5, the range 2 to 5
// keeps 3 and 5. A range that matches nothing still keeps the origins of l.
ListRep* ListOps::SubRange(const ListRep& l, int32_t min, int32_t max) const {
    auto* out = new ListRep();
    if (l.items.empty()) {
        return out;
    }
    out->originNames = OriginNames(l);
    for (const ListEntry& e : Ordered(l)) {
        if (e.value >= min && e.value <= max) {
            out->items.push_back(e);
        }
    }
    return out;
}

// The first item with that number wins, and `out` is left untouched when there is none.
bool ListOps::ItemWithValue(int16_t def, int32_t value, ListEntry& out) const {
    const auto& items = c_.listDefs[def].items;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].second == value) {
            out = {def, static_cast<int16_t>(i), value};
            return true;
        }
    }
    return false;
}

// Moves each item to the one in its own list whose number is delta higher. In a list numbered 1 to
// 3, adding 1 to items 2 and 3 leaves only 3, since nothing has the number 4.
ListRep* ListOps::Shift(const ListRep& l, int32_t delta) const {
    auto* out = new ListRep();
    std::vector<int16_t> origins = Origins(l);
    for (const ListEntry& e : l.items) {
        // Added as unsigned because signed overflow is undefined; a sum past the int range wraps
        // around.
        auto target =
            static_cast<int32_t>(static_cast<uint32_t>(e.value) + static_cast<uint32_t>(delta));
        if (std::find(origins.begin(), origins.end(), e.origin) == origins.end()) {
            continue;
        }
        ListEntry moved;
        // Two items with the same number would land on the same target, which must be stored only
        // once.
        if (ItemWithValue(e.origin, target, moved) && !Has(*out, moved)) {
            out->items.push_back(moved);
        }
    }
    return out;
}

std::vector<ListEntry> ListOps::Ordered(const ListRep& l) const {
    std::vector<ListEntry> ordered = l.items;
    // Equal values are ordered by the name of their list, and the stable sort leaves remaining
    // ties in stored order, so the printed text is the same each time.
    std::stable_sort(ordered.begin(), ordered.end(), [&](const ListEntry& x, const ListEntry& y) {
        if (x.value != y.value) {
            return x.value < y.value;
        }
        return CompareNames(c_.listDefs[x.origin].name, c_.listDefs[y.origin].name) < 0;
    });
    return ordered;
}

void ListOps::AppendText(std::string& out, const ListRep& l) const {
    // A single item needs no sorting, so the copy made by Ordered is avoided. An empty list
    // appends nothing.
    if (l.items.size() == 1) {
        out += ItemName(l.items[0]);
        return;
    }
    bool first = true;
    for (const ListEntry& e : Ordered(l)) {
        if (!first) {
            out += ", ";
        }
        first = false;
        out += ItemName(e);
    }
}

std::string ListOps::FullName(const ListEntry& e) const {
    return c_.listDefs[e.origin].name + "." + std::string(ItemName(e));
}

}  // namespace engine::ink::detail
