#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Object.h"
#include "engine/ink/Result.h"

namespace engine::ink {
namespace detail {

enum class Op : uint8_t {
    Push,         // a value, glue, void or legacy tag: to the evaluation or output stream
    Container,    // a nested container (arg = its id)
    Command,      // code = Cmd
    Native,       // code = Native
    Divert,       // arg = index into diverts
    ChoicePoint,  // arg = index into choices
    VarRef,       // arg = name id
    ReadCount,    // arg = container id, or -1 when the path did not resolve
    VarAssign,    // arg = name id, code = AssignFlags
};

enum class Native : uint8_t {
    Add,
    Subtract,
    Divide,
    Multiply,
    Mod,
    Negate,
    Equal,
    Greater,
    Less,
    GreaterThanOrEquals,
    LessThanOrEquals,
    NotEquals,
    Not,
    And,
    Or,
    Min,
    Max,
    Pow,
    Floor,
    Ceiling,
    Int,
    Float,
    Has,
    Hasnt,
    Intersect,
    ListMin,
    ListMax,
    All,
    Count,
    ValueOfList,
    Invert,
    Total,
};

/// A native function's name as the reference prints it ("+", "LIST_COUNT", "^").
std::string_view NativeName(Native n);
/// The native function a JSON string names ("L^" is intersection), if any.
bool ParseNative(std::string_view name, Native& out);

enum AssignFlags : uint8_t { kAssignGlobal = 1, kAssignNewDeclaration = 2 };

enum class PushPopType : uint8_t { Tunnel = 0, Function = 1, FunctionEvaluationFromGame = 2 };

enum ChoiceFlags : uint8_t {
    kChoiceHasCondition = 0x1,
    kChoiceHasStartContent = 0x2,
    kChoiceHasChoiceOnlyContent = 0x4,
    kChoiceIsInvisibleDefault = 0x8,
    kChoiceOnceOnly = 0x10,
};

struct Item {
    Op op = Op::Push;
    uint8_t code = 0;
    int32_t arg = 0;
    Obj obj;
};

struct DivertInfo {
    Pointer target;          // resolved once at load
    std::string targetPath;  // as written, for messages
    NameId variable = -1;    // divert through a variable holding a divert target
    std::string externalName;
    int32_t externalArgs = 0;
    bool pushesToStack = false;
    PushPopType stackPushType = PushPopType::Function;
    bool isExternal = false;
    bool isConditional = false;
};

struct ChoiceInfo {
    ContainerId target = -1;
    std::string targetPath;  // absolute path of the target container
    std::string sourcePath;  // path of the choice point itself
    uint8_t flags = 0;
};

struct ContainerRec {
    ContainerId parent = -1;
    int32_t indexInParent = -1;  // position in the parent's content; -1 for named-only
    uint32_t first = 0;          // first item in Content::items
    uint32_t count = 0;
    bool visits = false;
    bool turns = false;
    bool startOnly = false;
    int32_t slot = -1;  // index into visit counts and turn indices (when counted)
    bool hasName = false;
    std::string name;
    std::string path;
    int32_t pathCharSum = 0;  // sum of UTF-16 units of the path: the shuffle seed's part
};

struct ListDef {
    std::string name;
    std::vector<std::pair<std::string, int32_t>> items;  // in definition order
};

/// A position found by walking a path: container `container` itself (index -1) or the
/// non-container element `index` of it.
struct ObjRef {
    ContainerId container = -1;
    int32_t index = -1;
    bool IsContainer() const { return index < 0; }
    bool operator==(const ObjRef&) const = default;
};

struct SearchResult {
    ObjRef obj;
    bool approximate = false;
    /// The found object when it is a container, else -1.
    ContainerId AsContainer() const { return obj.IsContainer() ? obj.container : -1; }
};

/// One component of a path: an index, a name or "^" (parent).
struct PathComponent {
    int32_t index = -1;     // >= 0 for an index
    std::string_view name;  // otherwise
    bool IsIndex() const { return index >= 0; }
    bool IsParent() const { return index < 0 && name == "^"; }
};

struct ParsedPath {
    bool relative = false;
    std::vector<PathComponent> components;
};

ParsedPath ParsePath(std::string_view text);

/// Outcome of resolving a divert target from the root, as the reference does for
/// PointerAtPath().
struct PathPointer {
    Pointer pointer;
    bool failed = false;       // no approximation possible: an error
    bool approximate = false;  // a warning naming `approximatedTo`
    std::string approximatedTo;
};

}  // namespace detail

class StoryContent {
public:
    using ContainerId = detail::ContainerId;
    using NameId = detail::NameId;

    static Result<std::shared_ptr<const StoryContent>> Load(std::string_view json);

    const detail::ContainerRec& Container(ContainerId id) const { return containers[id]; }
    const detail::Item& ItemAt(ContainerId c, int32_t index) const {
        return items[containers[c].first + index];
    }
    uint32_t ContentCount(ContainerId c) const { return containers[c].count; }
    /// The path of a pointer: its container's path plus the index.
    std::string PointerPath(detail::Pointer p) const;
    /// Path of the object a pointer resolves to (as the reference's Pointer.Resolve().path).
    std::string ResolvedPath(detail::Pointer p) const;

    NameId FindName(std::string_view name) const;
    std::string_view Name(NameId id) const { return names[id]; }

    detail::SearchResult ContentAtPath(ContainerId start, const detail::ParsedPath& path,
                                       size_t length) const;
    detail::SearchResult ResolveFromRoot(std::string_view path) const;
    detail::PathPointer PointerAtPath(std::string_view path) const;
    /// A divert target value for a path, resolved against this content.
    detail::DivertRep* NewDivertTarget(std::string_view path) const;

    int32_t FindListDef(std::string_view name) const;

    // All fields are written once by Load() and read-only after.
    std::vector<detail::ContainerRec> containers;
    std::vector<detail::Item> items;
    std::vector<detail::DivertInfo> diverts;
    std::vector<detail::ChoiceInfo> choices;
    std::vector<std::string> names;
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, NameId, StringHash, std::equal_to<>> nameIds;
    std::vector<detail::ListDef> listDefs;
    /// The single-item list a bare item name (or "List.item") stands for, per name id.
    std::vector<detail::Obj> listItemForName;
    ContainerId root = 0;
    ContainerId globalDecl = -1;
    int32_t slotCount = 0;
    int32_t inkVersion = 21;

    struct NamedKey {
        ContainerId parent;
        std::string_view name;
        bool operator==(const NamedKey&) const = default;
    };
    struct NamedKeyHash {
        size_t operator()(const NamedKey& k) const {
            return std::hash<std::string_view>()(k.name) * 31u + static_cast<size_t>(k.parent);
        }
    };
    std::unordered_map<NamedKey, ContainerId, NamedKeyHash> namedChildren;

    // Storage for content-owned strings, lists and divert targets.
    std::vector<std::unique_ptr<char[]>> stringBlocks;
    std::deque<detail::ListRep> staticLists;
    std::deque<detail::DivertRep> staticDiverts;
};

}  // namespace engine::ink
