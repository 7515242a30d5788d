/*
 * Turns story JSON into an immutable StoryContent and answers path and name lookups on it. Load
 * checks the version, then Loader reads the list definitions, builds all containers and finally
 * resolves the paths that were set aside, because a path may point to a container that comes later
 * in the JSON. Containers, diverts, choices and names refer to each other by index into vectors,
 * and a container's items form one contiguous range. The lookup functions walk these tables and
 * report how far a path could be followed, so that callers can accept an approximate match or
 * refuse it.
 */
#include "StoryContent.h"

#include <charconv>
#include <cstring>

#include "JsonTree.h"

namespace engine::ink {

using namespace detail;

namespace {

// The position in this table is the Native value, so the order must follow the enum. The assertion
// below checks only the number of entries, not their order.
constexpr std::string_view kNativeNames[] = {
    "+",   "-",        "/",        "*",        "%",          "_",          "==",          ">",
    "<",   ">=",       "<=",       "!=",       "!",          "&&",         "||",          "MIN",
    "MAX", "POW",      "FLOOR",    "CEILING",  "INT",        "FLOAT",      "?",           "!?",
    "^",   "LIST_MIN", "LIST_MAX", "LIST_ALL", "LIST_COUNT", "LIST_VALUE", "LIST_INVERT",
};
static_assert(std::size(kNativeNames) == static_cast<size_t>(Native::Total));

// Adds up the UTF-16 code units of a UTF-8 string. "a.b" gives 97 + 46 + 98 = 241, and the two
// bytes C3 A9 count as one unit, 233. A byte that starts no complete sequence is added as its own
// value.
int32_t Utf16Sum(std::string_view s) {
    int32_t sum = 0;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp = c;
        size_t len = 1;
        if (c >= 0xF0 && i + 3 < s.size()) {
            cp = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) |
                 (s[i + 3] & 0x3Fu);
            len = 4;
        } else if (c >= 0xE0 && i + 2 < s.size()) {
            cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
            len = 3;
        } else if (c >= 0xC0 && i + 1 < s.size()) {
            cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
            len = 2;
        }
        // Code points above the 16-bit range count as two surrogates: 0x1F600 becomes 0xD83D and
        // 0xDE00, which adds 112189.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            sum += static_cast<int32_t>(0xD800 + (cp >> 10)) +
                   static_cast<int32_t>(0xDC00 + (cp & 0x3FF));
        } else {
            sum += static_cast<int32_t>(cp);
        }
        i += len;
    }
    return sum;
}

// Fills one StoryContent from one parsed tree. Run is called once; if it returns false, error
// holds the reason and the half-built content must be dropped.
class Loader {
public:
    Loader(const JsonTree& tree, StoryContent& content) : t_(tree), c_(content) {}

    bool Run(uint32_t rootNode, uint32_t listsNode);
    std::string error;

private:
    // A path to resolve after building. The owner is the container holding the element and index
    // its position there, which together find the item again in c_.items.
    struct PendingPath {
        ContainerId owner;
        int32_t index;
        std::string path;
    };
    // Holds ids instead of the name itself; Finish reads the final name from the child container.
    struct Named {
        ContainerId parent;
        ContainerId child;
    };

    // Keeps the first message, so the specific cause deep in the tree is not replaced by a general
    // one from an outer caller. It returns false so that it can be used in a return statement.
    bool Fail(std::string message) {
        if (error.empty()) {
            error = std::move(message);
        }
        return false;
    }
    const StrRep* Intern(std::string_view s);
    NameId NameOf(std::string_view s);
    int32_t BuildContainer(uint32_t node, ContainerId parent, int32_t indexInParent);
    bool Convert(uint32_t node, ContainerId owner, int32_t index, Item& out);
    bool ConvertObject(const JsonTree::Node& n, ContainerId owner, int32_t index, Item& out);
    SearchResult ResolveFrom(ContainerId owner, std::string_view path, ParsedPath& parsed) const;
    bool Finish();
    bool LoadLists(uint32_t node);

    const JsonTree& t_;
    StoryContent& c_;
    std::vector<Named> named_;
    std::vector<std::pair<uint32_t, PendingPath>> divertPaths_;  // divert index
    std::vector<std::pair<uint32_t, PendingPath>> choicePaths_;  // choice index
    std::vector<PendingPath> countPaths_;
    std::vector<PendingPath> targetValues_;
    // Unused tail of the newest string block; Intern cuts strings from its front.
    char* block_ = nullptr;
    size_t blockLeft_ = 0;
    // One shared string for all newline items, made when the first one is met.
    const StrRep* newline_ = nullptr;
    int depth_ = 0;
};

// Copies s into block storage owned by the content. Strings are not compared with earlier ones, so
// equal texts get separate copies; the address stays valid as more blocks are added because each
// block is its own allocation.
const StrRep* Loader::Intern(std::string_view s) {
    // Header, text and closing zero, rounded up to a multiple of 8 so that the next StrRep starts
    // aligned: 21 bytes take 24.
    size_t need = (sizeof(StrRep) + s.size() + 1 + 7) & ~size_t{7};
    if (need > blockLeft_) {
        // An oversized string gets a block of its own size. What was left of the previous block is
        // given up.
        size_t size = need > 16384 ? need : 16384;
        c_.stringBlocks.push_back(std::make_unique<char[]>(size));
        block_ = c_.stringBlocks.back().get();
        blockLeft_ = size;
    }
    auto* rep = reinterpret_cast<StrRep*>(block_);
    block_ += need;
    blockLeft_ -= need;
    rep->refs = 0;
    rep->size = static_cast<uint32_t>(s.size());
    rep->kind = ClassifyString(s);
    if (!s.empty()) {
        std::memcpy(rep->Data(), s.data(), s.size());
    }
    rep->Data()[s.size()] = '\0';
    return rep;
}

// Gives each distinct name the next free id, which is also its index in c_.names. Per-story
// globals are laid out by these ids.
NameId Loader::NameOf(std::string_view s) {
    auto it = c_.nameIds.find(s);
    if (it != c_.nameIds.end()) {
        return it->second;
    }
    auto id = static_cast<NameId>(c_.names.size());
    c_.names.emplace_back(s);
    c_.nameIds.emplace(std::string(s), id);
    return id;
}

// Builds one container from an array whose last element is not content but null or an object with
// flags, name and named children. Returns the new id, or -1 after a failure.
int32_t Loader::BuildContainer(uint32_t nodeIndex, ContainerId parent, int32_t indexInParent) {
    const JsonTree::Node& node = t_.At(nodeIndex);
    if (node.childCount == 0) {
        Fail("A container must end with null or an object");
        return -1;
    }
    // Limits the recursion so that deeply nested input ends in an error rather than exhausting the
    // call stack.
    if (++depth_ > 200) {
        Fail("Containers are nested too deeply");
        return -1;
    }
    // The id is taken before any child is built, so the root gets 0 and a parent's id is always
    // lower than its children's. Finish depends on this order.
    auto id = static_cast<ContainerId>(c_.containers.size());
    c_.containers.emplace_back();
    // Accessed by index each time, since building children grows the vector and would invalidate a
    // held reference.
    c_.containers[id].parent = parent;
    c_.containers[id].indexInParent = indexInParent;

    // Items are gathered here first because nested containers append their own items to c_.items
    // meanwhile. For [1, [2, null], 3, null] the inner container stores 2 at position 0, and the
    // outer one then takes positions 1 to 3 as one unbroken range.
    std::vector<Item> local;
    local.reserve(node.childCount - 1);
    uint32_t remaining = node.childCount;
    uint32_t terminator = 0;
    bool ok = true;
    t_.ForEach(node, [&](uint32_t child) {
        if (!ok) {
            return;
        }
        // Counts down to find the last element: with three children, the first two leave 2 and 1
        // and are converted, and the third reaches 0 and becomes the terminator.
        if (--remaining == 0) {
            terminator = child;
            return;
        }
        auto index = static_cast<int32_t>(local.size());
        Item item;
        if (t_.At(child).kind == JsonTree::Kind::Array) {
            int32_t sub = BuildContainer(child, id, index);
            if (sub < 0) {
                ok = false;
                return;
            }
            item.op = Op::Container;
            item.arg = sub;
            // At this point a name can only come from the child's own "#n" entry.
            if (c_.containers[sub].hasName) {
                named_.push_back({id, sub});
            }
        } else if (!Convert(child, id, index, item)) {
            ok = false;
            return;
        }
        local.push_back(std::move(item));
    });
    if (!ok) {
        return -1;
    }
    const JsonTree::Node& term = t_.At(terminator);
    if (term.kind == JsonTree::Kind::Object) {
        t_.ForEach(term, [&](uint32_t m) {
            if (!ok) {
                return;
            }
            const JsonTree::Node& member = t_.At(m);
            std::string_view key = t_.Key(member);
            if (key == "#f") {
                int32_t flags = member.kind == JsonTree::Kind::Int ? member.integer : 0;
                // The flags are separate bits: a value of 5 sets visits and startOnly but leaves
                // turns off.
                c_.containers[id].visits = (flags & 1) != 0;
                c_.containers[id].turns = (flags & 2) != 0;
                c_.containers[id].startOnly = (flags & 4) != 0;
            } else if (key == "#n") {
                if (member.kind == JsonTree::Kind::String) {
                    c_.containers[id].name = std::string(t_.Str(member));
                    c_.containers[id].hasName = !c_.containers[id].name.empty();
                }
            } else if (member.kind == JsonTree::Kind::Array) {
                // Children listed in the terminator are not part of the content sequence, hence
                // the index -1; they are reached by name. The key replaces a name that the child
                // gave itself through "#n".
                int32_t sub = BuildContainer(m, id, -1);
                if (sub < 0) {
                    ok = false;
                    return;
                }
                c_.containers[sub].name = std::string(key);
                c_.containers[sub].hasName = !key.empty();
                if (c_.containers[sub].hasName) {
                    named_.push_back({id, sub});
                }
            }
        });
        if (!ok) {
            return -1;
        }
    }
    // Recorded only now, after the last nested container has appended its items.
    c_.containers[id].first = static_cast<uint32_t>(c_.items.size());
    c_.containers[id].count = static_cast<uint32_t>(local.size());
    for (Item& item : local) {
        c_.items.push_back(std::move(item));
    }
    --depth_;
    return id;
}

// Turns one non-array element into an item. Plain values set only out.obj and leave op at its
// initial value; commands, operators and the reference kinds set op as well.
bool Loader::Convert(uint32_t nodeIndex, ContainerId owner, int32_t index, Item& out) {
    const JsonTree::Node& n = t_.At(nodeIndex);
    switch (n.kind) {
        case JsonTree::Kind::Int:
            out.obj = Obj::Int(n.integer);
            return true;
        case JsonTree::Kind::Float:
            out.obj = Obj::Float(n.number);
            return true;
        case JsonTree::Kind::Bool:
            out.obj = Obj::Bool(n.boolean);
            return true;
        case JsonTree::Kind::String: {
            std::string_view s = t_.Str(n);
            // Text is marked by a leading "^" and must be tested first: "^+" is the text "+",
            // while a bare "+" is an operator.
            if (!s.empty() && s[0] == '^') {
                out.obj = Obj::StaticString(Intern(s.substr(1)));
                return true;
            }
            if (s == "\n") {
                if (newline_ == nullptr) {
                    newline_ = Intern("\n");
                }
                out.obj = Obj::StaticString(newline_);
                return true;
            }
            if (s == "<>") {
                out.obj = Obj::Glue();
                return true;
            }
            Cmd cmd;
            // From here on the string must match a fixed word, first a command, then an operator,
            // then "void". Anything else fails the load, so unknown tokens are not taken for text.
            if (ParseCommand(s, cmd)) {
                out.op = Op::Command;
                out.code = static_cast<uint8_t>(cmd);
                return true;
            }
            Native native;
            if (ParseNative(s, native)) {
                out.op = Op::Native;
                out.code = static_cast<uint8_t>(native);
                return true;
            }
            if (s == "void") {
                out.obj = Obj::Void();
                return true;
            }
            return Fail("Failed to convert token to runtime object: \"" + std::string(s) + "\"");
        }
        case JsonTree::Kind::Object:
            return ConvertObject(n, owner, index, out);
        default:
            return Fail("Failed to convert token to runtime object: null");
    }
}

// Works out the kind of object from the keys present. The order of the tests below decides when
// several kind keys occur together, and the modifier keys ("c", "var", "flg" and so on) are read
// only by the kinds that use them.
bool Loader::ConvertObject(const JsonTree::Node& n, ContainerId owner, int32_t index, Item& out) {
    // One pass over the members finds the keys that tell what the object is.
    enum Key {
        kTarget,
        kVarPtr,
        kDivert,
        kCall,
        kTunnel,
        kExternal,
        kChoice,
        kVarRef,
        kCount,
        kGlobalSet,
        kTempSet,
        kTag,
        kList,
        kCi,
        kVar,
        kCond,
        kExArgs,
        kFlags,
        kRe,
        kOrigins,
        kKeys
    };
    // Must stay in the order of the Key enum, since the position in this table is used as the key.
    static constexpr std::string_view kNames[kKeys] = {
        "^->",   "^var", "->",   "f()", "->t->", "x()", "*",      "VAR?", "CNT?", "VAR=",
        "temp=", "#",    "list", "ci",  "var",   "c",   "exArgs", "flg",  "re",   "origins"};
    // Node index of each member found; 0 stands for absent, as in the results of tree.Find.
    uint32_t at[kKeys] = {};
    t_.ForEach(n, [&](uint32_t m) {
        std::string_view key = t_.Key(t_.At(m));
        for (int k = 0; k < kKeys; ++k) {
            if (key == kNames[k]) {
                at[k] = m;
                break;
            }
        }
    });
    // Also accepts an integer, so a target given as the number 3 is read as the path "3". Other
    // kinds give an empty string.
    auto str = [&](uint32_t member) -> std::string {
        const JsonTree::Node& m = t_.At(member);
        if (m.kind == JsonTree::Kind::String) {
            return std::string(t_.Str(m));
        }
        if (m.kind == JsonTree::Kind::Int) {
            return std::to_string(m.integer);
        }
        return {};
    };
    auto truthy = [&](Key key) {
        if (at[key] == 0) {
            return false;
        }
        const JsonTree::Node& v = t_.At(at[key]);
        return (v.kind == JsonTree::Kind::Bool && v.boolean) ||
               (v.kind == JsonTree::Kind::Int && v.integer != 0);
    };
    // The fallback applies both when the key is missing and when its value is not an integer.
    auto integer = [&](Key key, int32_t fallback) {
        return at[key] != 0 && t_.At(at[key]).kind == JsonTree::Kind::Int ? t_.At(at[key]).integer
                                                                          : fallback;
    };

    if (at[kTarget]) {
        // BuildContainer appends exactly one item per element, so the index noted here will match
        // the item's final position in its container.
        targetValues_.push_back({owner, index, str(at[kTarget])});
        return true;  // the value is made once every container exists
    }
    if (at[kVarPtr]) {
        out.obj = Obj::VarPointer(NameOf(str(at[kVarPtr])), integer(kCi, -1));
        return true;
    }
    for (Key kind : {kDivert, kCall, kTunnel, kExternal}) {
        if (at[kind] == 0) {
            continue;
        }
        DivertInfo d;
        // A plain divert also ends up with the push type Function, so pushesToStack is what shows
        // whether a frame is wanted.
        d.pushesToStack = kind == kCall || kind == kTunnel;
        d.stackPushType = kind == kTunnel ? PushPopType::Tunnel : PushPopType::Function;
        d.isExternal = kind == kExternal;
        std::string target = str(at[kind]);
        d.isConditional = truthy(kCond);
        auto divertIndex = static_cast<uint32_t>(c_.diverts.size());
        d.targetPath = target;
        // With "var" set, the text names a variable holding the target, so there is no path to
        // resolve at load time. {"->": "x", "var": true} stores the id of x and adds nothing to
        // divertPaths_.
        if (truthy(kVar)) {
            d.variable = NameOf(target);
        } else if (d.isExternal) {
            d.externalName = target;
            d.externalArgs = integer(kExArgs, 0);
        } else {
            divertPaths_.push_back({divertIndex, {owner, index, std::move(target)}});
        }
        c_.diverts.push_back(std::move(d));
        out.op = Op::Divert;
        out.arg = static_cast<int32_t>(divertIndex);
        return true;
    }
    if (at[kChoice]) {
        ChoiceInfo info;
        // Without a "flg" entry the choice counts as once-only.
        info.flags = static_cast<uint8_t>(integer(kFlags, kChoiceOnceOnly));
        auto choiceIndex = static_cast<uint32_t>(c_.choices.size());
        choicePaths_.push_back({choiceIndex, {owner, index, str(at[kChoice])}});
        c_.choices.push_back(std::move(info));
        out.op = Op::ChoicePoint;
        out.arg = static_cast<int32_t>(choiceIndex);
        return true;
    }
    if (at[kVarRef]) {
        out.op = Op::VarRef;
        out.arg = NameOf(str(at[kVarRef]));
        return true;
    }
    if (at[kCount]) {
        out.op = Op::ReadCount;
        // A placeholder until Finish puts in the counted container.
        out.arg = -1;
        countPaths_.push_back({owner, index, str(at[kCount])});
        return true;
    }
    if (at[kGlobalSet] || at[kTempSet]) {
        bool global = at[kGlobalSet] != 0;
        out.op = Op::VarAssign;
        out.arg = NameOf(str(global ? at[kGlobalSet] : at[kTempSet]));
        // An assignment is a declaration unless "re" is set: {"VAR=": "x", "re": true} yields only
        // the global bit, and {"temp=": "y"} only the declaration bit.
        out.code = static_cast<uint8_t>((global ? kAssignGlobal : 0) |
                                        (truthy(kRe) ? 0 : kAssignNewDeclaration));
        return true;
    }
    if (at[kTag]) {
        out.obj = Obj::StaticString(Intern(str(at[kTag])), ObjType::Tag);
        return true;
    }
    if (at[kList]) {
        // The item is given the address of this element, so staticLists must not move its elements
        // as it grows.
        ListRep& rep = c_.staticLists.emplace_back();
        bool ok = true;
        t_.ForEach(t_.At(at[kList]), [&](uint32_t e) {
            const JsonTree::Node& entry = t_.At(e);
            std::string_view full = t_.Key(entry);
            // Keys have the form "List.item". Both halves are turned into positions in listDefs,
            // which is why Run loads the list definitions before any container. A key without a
            // dot leaves item at -1 and fails.
            size_t dot = full.find('.');
            int32_t def = c_.FindListDef(full.substr(0, dot));
            int32_t item = -1;
            if (def >= 0 && dot != std::string_view::npos) {
                const auto& items = c_.listDefs[def].items;
                for (size_t i = 0; i < items.size(); ++i) {
                    if (items[i].first == full.substr(dot + 1)) {
                        item = static_cast<int32_t>(i);
                        break;
                    }
                }
            }
            if (item < 0) {
                ok = Fail("Unknown list item in a list value: " + std::string(full));
                return;
            }
            rep.items.push_back({static_cast<int16_t>(def), static_cast<int16_t>(item),
                                 entry.kind == JsonTree::Kind::Int ? entry.integer : 0});
        });
        // Origins let a list with no items still carry the definitions it belongs to.
        if (at[kOrigins]) {
            t_.ForEach(t_.At(at[kOrigins]), [&](uint32_t e) {
                int32_t def = c_.FindListDef(t_.Str(t_.At(e)));
                if (def < 0) {
                    ok = Fail("Unknown list in a list value: " + std::string(t_.Str(t_.At(e))));
                    return;
                }
                rep.originNames.push_back(static_cast<int16_t>(def));
            });
        }
        out.obj = Obj::StaticList(&rep);
        return ok;
    }
    return Fail("Failed to convert token to runtime object: an object with no known key");
}

// Resolves a path as seen from an element in owner, and hands back the parsed form because Finish
// needs its last component. For ".^.^.2" the first "^" is dropped, the second moves to the owner's
// parent, and 2 selects an item there.
SearchResult Loader::ResolveFrom(ContainerId owner, std::string_view path,
                                 ParsedPath& parsed) const {
    parsed = ParsePath(path);
    if (parsed.relative) {
        // Relative to the element's own container: its first "^" is that container.
        size_t length = parsed.components.size();
        if (length == 0) {
            return {{owner, -1}, false};
        }
        ParsedPath tail;
        tail.components.assign(parsed.components.begin() + 1, parsed.components.end());
        return c_.ContentAtPath(owner, tail, tail.components.size());
    }
    return c_.ContentAtPath(c_.root, parsed, parsed.components.size());
}

// The steps depend on each other: list definitions first, then containers, then the cross
// references in Finish.
bool Loader::Run(uint32_t rootNode, uint32_t listsNode) {
    if (rootNode == 0 || t_.At(rootNode).kind != JsonTree::Kind::Array) {
        return Fail("Root node for ink not found. Are you sure it's a valid .ink.json file?");
    }
    if (listsNode != 0 && !LoadLists(listsNode)) {
        return false;
    }
    c_.items.reserve(t_.NodeCount() / 2);
    // The root is the first container created, so success means id 0. On failure the more precise
    // message recorded earlier is the one kept.
    if (BuildContainer(rootNode, -1, -1) != 0) {
        return Fail("Bad root container");
    }
    c_.root = 0;
    return Finish();
}

bool Loader::LoadLists(uint32_t node) {
    const JsonTree::Node& defs = t_.At(node);
    // A story without usable list definitions is accepted and simply has none.
    if (defs.kind != JsonTree::Kind::Object) {
        return true;
    }
    t_.ForEach(defs, [&](uint32_t d) {
        ListDef def;
        def.name = std::string(t_.Key(t_.At(d)));
        t_.ForEach(t_.At(d), [&](uint32_t item) {
            const JsonTree::Node& v = t_.At(item);
            def.items.emplace_back(std::string(t_.Key(v)),
                                   v.kind == JsonTree::Kind::Int ? v.integer : 0);
        });
        c_.listDefs.push_back(std::move(def));
    });
    // List positions are stored as int16_t, whose largest value is 32767; the limit keeps the
    // casts in range.
    if (c_.listDefs.size() > 30000) {
        return Fail("Too many list definitions");
    }
    return true;
}

// Links everything that needed the full set of containers. Names come first because path lookups
// use them, then container paths, then the pending references.
bool Loader::Finish() {
    for (const Named& n : named_) {
        // If two children of one parent share a name, the one recorded later wins.
        c_.namedChildren.insert_or_assign({n.parent, c_.containers[n.child].name}, n.child);
    }
    // A single forward pass is enough because parents precede their children. A root child named
    // "knot" gets the path "knot" and an unnamed container at its position 0 gets "knot.0"; the
    // root's own path stays empty, so no leading dot appears.
    for (ContainerRec& rec : c_.containers) {
        if (rec.parent >= 0) {
            const ContainerRec& parent = c_.containers[rec.parent];
            std::string comp = rec.hasName ? rec.name : std::to_string(rec.indexInParent);
            rec.path = parent.path.empty() ? comp : parent.path + "." + comp;
        }
        rec.pathCharSum = Utf16Sum(rec.path);
        if (rec.visits || rec.turns) {
            // Slots are numbered without gaps over the tracking containers only, which keeps the
            // per-story counter arrays small.
            rec.slot = c_.slotCount++;
        }
    }
    auto global = c_.namedChildren.find({c_.root, "global decl"});
    // Stays -1 when the story declares no globals, in which case ResetGlobals runs nothing.
    c_.globalDecl = global == c_.namedChildren.end() ? -1 : global->second;

    ParsedPath parsed;
    for (auto& [divertIndex, p] : divertPaths_) {
        SearchResult r = ResolveFrom(p.owner, p.path, parsed);
        DivertInfo& d = c_.diverts[divertIndex];
        if (parsed.components.empty()) {
            continue;  // stays null: "Divert resolution failed" when taken
        }
        // A path ending in an index becomes a position within the parent rather than the start of
        // the found container. For "knot.2" the lookup yields either the container at position 2,
        // whose parent is knot, or the plain item held by knot; both give the pointer {knot, 2}.
        if (parsed.components.back().IsIndex()) {
            ContainerId parent =
                r.obj.IsContainer() ? c_.containers[r.obj.container].parent : r.obj.container;
            d.target = parent < 0 ? Pointer{} : Pointer{parent, parsed.components.back().index};
        } else {
            d.target = Pointer::StartOf(r.AsContainer());
        }
    }
    for (auto& [choiceIndex, p] : choicePaths_) {
        SearchResult r = ResolveFrom(p.owner, p.path, parsed);
        ChoiceInfo& info = c_.choices[choiceIndex];
        info.target = r.AsContainer();
        // The container's own path replaces the written one, which may have been relative. The
        // written text is kept only when no container was found.
        info.targetPath = info.target >= 0 ? c_.containers[info.target].path : p.path;
        const std::string& ownerPath = c_.containers[p.owner].path;
        // Position of the choice point itself, such as "knot.0.3", or just "3" directly under the
        // root.
        info.sourcePath =
            ownerPath.empty() ? std::to_string(p.index) : ownerPath + "." + std::to_string(p.index);
    }
    for (PendingPath& p : countPaths_) {
        SearchResult r = ResolveFrom(p.owner, p.path, parsed);
        // An item's place is its container's start plus its index, which holds because each
        // container's items are contiguous.
        c_.items[c_.containers[p.owner].first + p.index].arg = r.AsContainer();
    }
    for (PendingPath& p : targetValues_) {
        DivertRep* made = c_.NewDivertTarget(p.path);
        // The value moves into storage owned by the content and the empty heap object is deleted.
        // As with static lists, items refer to it by address.
        DivertRep& rep = c_.staticDiverts.emplace_back(std::move(*made));
        delete made;
        c_.items[c_.containers[p.owner].first + p.index].obj = Obj::StaticDivert(&rep);
    }

    // A bare list item name (or "List.item") read as a variable is that single-item list;
    // a later definition wins, as in the reference.
    std::unordered_map<std::string, ListEntry> byName;
    for (size_t d = 0; d < c_.listDefs.size(); ++d) {
        const ListDef& def = c_.listDefs[d];
        for (size_t i = 0; i < def.items.size(); ++i) {
            ListEntry e{static_cast<int16_t>(d), static_cast<int16_t>(i), def.items[i].second};
            byName[def.items[i].first] = e;
            // For an item "apple" of the list "Fruit" both "apple" and "Fruit.apple" lead to the
            // same entry.
            byName[def.name + "." + def.items[i].first] = e;
        }
    }
    // Indexed by NameId, with a null object for names that are not list items. All names must be
    // registered by now, since later ones would have no entry.
    c_.listItemForName.resize(c_.names.size());
    for (size_t n = 0; n < c_.names.size(); ++n) {
        auto it = byName.find(c_.names[n]);
        if (it != byName.end()) {
            ListRep& rep = c_.staticLists.emplace_back();
            rep.items.push_back(it->second);
            c_.listItemForName[n] = Obj::StaticList(&rep);
        }
    }
    return true;
}

}  // namespace

// Only formats 19 to 21 are accepted, and the version is checked before any content is built.
// Texts and names are copied into the content, so the JSON buffer is not needed afterwards.
Result<std::shared_ptr<const StoryContent>> StoryContent::Load(std::string_view json) {
    JsonTree tree;
    std::string error;
    if (!tree.Parse(json, error)) {
        return Status::Error("Story JSON could not be parsed: " + error);
    }
    const JsonTree::Node& top = tree.Root();
    if (top.kind != JsonTree::Kind::Object) {
        return Status::Error("Story JSON must be an object with inkVersion and root");
    }
    uint32_t version = tree.Find(top, "inkVersion");
    if (version == 0 || tree.At(version).kind != JsonTree::Kind::Int) {
        return Status::Error(
            "ink version number not found. Are you sure it's a valid .ink.json file?");
    }
    auto content = std::make_shared<StoryContent>();
    content->inkVersion = tree.At(version).integer;
    if (content->inkVersion > 21) {
        return Status::Error("Version of ink used to build story (" +
                             std::to_string(content->inkVersion) +
                             ") was newer than the current version of the engine (21)");
    }
    if (content->inkVersion < 19) {
        return Status::Error("Version of ink used to build story (" +
                             std::to_string(content->inkVersion) +
                             ") is too old to be loaded by this version of the engine (19 to 21)");
    }
    Loader loader(tree, *content);
    // A missing "root" or "listDefs" arrives as 0: Run rejects the first and tolerates the second.
    if (!loader.Run(tree.Find(top, "root"), tree.Find(top, "listDefs"))) {
        return Status::Error(loader.error);
    }
    return std::shared_ptr<const StoryContent>(std::move(content));
}

// The value must be below Native::Total, as the table is indexed directly. Intersect gives "^"
// here, while ParseNative expects "L^".
std::string_view detail::NativeName(Native n) {
    return kNativeNames[static_cast<size_t>(n)];
}

// The map is built on first use; its keys view string literals, so they stay valid for the whole
// run.
bool detail::ParseNative(std::string_view name, Native& out) {
    static const std::unordered_map<std::string_view, Native> kByName = [] {
        std::unordered_map<std::string_view, Native> map;
        for (size_t i = 0; i < std::size(kNativeNames); ++i) {
            map.emplace(kNativeNames[i], static_cast<Native>(i));
        }
        map.erase("^");  // written "L^" so that it is not read as a string
        map.emplace("L^", Native::Intersect);
        return map;
    }();
    auto it = kByName.find(name);
    if (it == kByName.end()) {
        return false;
    }
    out = it->second;
    return true;
}

// Splits a path at its dots. "knot.0.stitch" gives a name, the index 0 and a name; a leading dot
// only sets relative. Empty text gives no components, which the lookups treat as the starting
// container itself.
ParsedPath detail::ParsePath(std::string_view text) {
    ParsedPath p;
    if (text.empty()) {
        return p;
    }
    if (text[0] == '.') {
        p.relative = true;
        text.remove_prefix(1);
    }
    while (true) {
        size_t dot = text.find('.');
        std::string_view part = text.substr(0, dot);
        PathComponent comp;
        int32_t value = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // A part is an index only if all of it is a number that fits: "2nd" and "99999999999"
        // remain names.
        if (!part.empty() && ec == std::errc() && ptr == part.data() + part.size() &&
            part[0] != '+') {
            // A negative number is no usable position, so "-3" keeps its text as the name and has
            // the index -1.
            comp.index = value < 0 ? -1 : value;
            if (value < 0) {
                comp.name = part;
            }
        } else {
            comp.name = part;
        }
        p.components.push_back(comp);
        if (dot == std::string_view::npos) {
            break;
        }
        text.remove_prefix(dot + 1);
    }
    return p;
}

// Follows the first length components from start. If one cannot be followed, the walk stops with
// approximate set and obj at the last container reached; a length of zero returns start itself as
// an exact match.
SearchResult StoryContent::ContentAtPath(ContainerId start, const ParsedPath& path,
                                         size_t length) const {
    SearchResult result;
    ContainerId current = start;
    ObjRef obj{start, -1};
    for (size_t i = 0; i < length; ++i) {
        const PathComponent& comp = path.components[i];
        if (current < 0) {
            result.approximate = true;
            break;
        }
        ObjRef found{-1, -1};
        if (comp.IsIndex()) {
            if (static_cast<uint32_t>(comp.index) < containers[current].count) {
                const Item& item = ItemAt(current, comp.index);
                // A nested container is returned as itself, so its contents can be walked next; a
                // plain item is returned as a position in its holder.
                found =
                    item.op == Op::Container ? ObjRef{item.arg, -1} : ObjRef{current, comp.index};
            }
        } else if (comp.IsParent()) {
            if (containers[current].parent >= 0) {
                found = {containers[current].parent, -1};
            }
        } else {
            auto it = namedChildren.find({current, comp.name});
            if (it != namedChildren.end()) {
                found = {it->second, -1};
            }
        }
        if (found.container < 0) {
            result.approximate = true;
            break;
        }
        ContainerId next = found.IsContainer() ? found.container : -1;
        // A plain item has nothing inside, so it may only come last. For "knot.0.x" with text at
        // position 0, the result falls back to knot, because obj is not updated before the break.
        if (i + 1 < length && next < 0) {
            result.approximate = true;
            break;
        }
        obj = found;
        current = next;
    }
    result.obj = obj;
    return result;
}

SearchResult StoryContent::ResolveFromRoot(std::string_view path) const {
    ParsedPath parsed = ParsePath(path);
    return ContentAtPath(root, parsed, parsed.components.size());
}

// Finds where to start running for a path from the root. The result can be exact, approximate with
// a description of what was reached, or failed.
PathPointer StoryContent::PointerAtPath(std::string_view path) const {
    PathPointer out;
    ParsedPath parsed = ParsePath(path);
    size_t length = parsed.components.size();
    if (length == 0) {
        return out;
    }
    SearchResult r;
    if (parsed.components.back().IsIndex()) {
        // The last index is left out of the walk and goes straight into the pointer, so the
        // pointer names a position in the container even if a nested container sits there.
        --length;
        r = ContentAtPath(root, parsed, length);
        out.pointer = {r.AsContainer(), parsed.components.back().index};
        if (out.pointer.container < 0) {
            out.pointer = {};
        }
    } else {
        r = ContentAtPath(root, parsed, length);
        out.pointer = {r.AsContainer(), -1};
        if (out.pointer.container < 0) {
            out.pointer = {};
        }
    }
    // Ending at the root although components were walked counts as failure: "nowhere" fails, while
    // "knot.nowhere" is approximated to "knot". A lone index such as "5" walks nothing and points
    // to position 5 of the root.
    if (r.obj == ObjRef{root, -1} && length > 0) {
        out.failed = true;
    } else if (r.approximate) {
        out.approximate = true;
        out.approximatedTo = r.obj.IsContainer() ? containers[r.obj.container].path
                                                 : PointerPath({r.obj.container, r.obj.index});
    }
    return out;
}

// Returns a new object that the caller owns. It keeps both the running position and the text form
// of the target.
DivertRep* StoryContent::NewDivertTarget(std::string_view path) const {
    auto* rep = new DivertRep();
    ParsedPath parsed = ParsePath(path);
    std::string canonical;
    for (const PathComponent& c : parsed.components) {
        if (!canonical.empty()) {
            canonical += '.';
        }
        // Rebuilding from components evens out the spelling: "knot.007" becomes "knot.7", and a
        // leading dot disappears.
        canonical += c.IsIndex() ? std::to_string(c.index) : std::string(c.name);
    }
    rep->path = std::move(canonical);
    PathPointer pp = PointerAtPath(path);
    rep->pointer = pp.pointer;
    rep->failed = pp.failed;
    rep->approximate = pp.approximate;
    SearchResult exact = ContentAtPath(root, parsed, parsed.components.size());
    // Set only if the whole path leads to a container, whereas pointer may rest on an
    // approximation.
    rep->exact = exact.approximate ? -1 : exact.AsContainer();
    return rep;
}

// Writes the pointer as it stands, without looking at the item: {knot, 2} gives "knot.2", an index
// of -1 gives "knot", and {root, 2} gives "2".
std::string StoryContent::PointerPath(Pointer p) const {
    if (p.IsNull()) {
        return {};
    }
    const std::string& base = containers[p.container].path;
    if (p.index < 0) {
        return base;
    }
    return base.empty() ? std::to_string(p.index) : base + "." + std::to_string(p.index);
}

// Gives the path of what the pointer leads to. If position 2 of knot holds a container named
// "stitch", the result is "knot.stitch", where PointerPath would give "knot.2".
std::string StoryContent::ResolvedPath(Pointer p) const {
    if (p.IsNull()) {
        return {};
    }
    if (p.index < 0 || containers[p.container].count == 0) {
        return containers[p.container].path;
    }
    // PointerAtPath does not compare its last index with count, so a position past the end can
    // occur here; it has no path.
    if (static_cast<uint32_t>(p.index) >= containers[p.container].count) {
        return {};
    }
    const Item& item = ItemAt(p.container, p.index);
    if (item.op == Op::Container) {
        return containers[item.arg].path;
    }
    return PointerPath(p);
}

// Pure lookup that never adds a name, unlike NameOf during loading. Callers must test for -1
// before using the result as an index.
NameId StoryContent::FindName(std::string_view name) const {
    auto it = nameIds.find(name);
    return it == nameIds.end() ? -1 : it->second;
}

// A linear search in which the first definition of a given name is found.
int32_t StoryContent::FindListDef(std::string_view name) const {
    for (size_t i = 0; i < listDefs.size(); ++i) {
        if (listDefs[i].name == name) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

}  // namespace engine::ink
