#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::ink::detail {

using NameId = int32_t;
using ContainerId = int32_t;

/// A position in the content: element `index` of a container. `index` -1 addresses the
/// container itself.
struct Pointer {
    ContainerId container = -1;
    int32_t index = -1;
    bool IsNull() const { return container < 0; }
    bool operator==(const Pointer&) const = default;
    static Pointer StartOf(ContainerId c) { return {c, c < 0 ? -1 : 0}; }
};

/// How a string counts for line handling (precomputed once per string).
enum class StrKind : uint8_t { Newline, InlineWhitespace, Text };

// Shared heap objects start with their reference count. Content-owned objects are never
// counted (the Obj holding them says so), so content shared between stories is read-only.
struct StrRep {
    int32_t refs;
    uint32_t size;
    StrKind kind;
    char* Data() { return reinterpret_cast<char*>(this + 1); }
    const char* Data() const { return reinterpret_cast<const char*>(this + 1); }
    std::string_view View() const { return {Data(), size}; }
};

struct ListEntry {
    int16_t origin;  // list definition index
    int16_t item;    // item index within that definition
    int32_t value;
    bool SameItem(const ListEntry& o) const { return origin == o.origin && item == o.item; }
};

struct ListRep {
    int32_t refs = 1;
    std::vector<ListEntry> items;  // insertion order, as the reference's dictionary
    // Origin names kept for an empty list (LIST_ALL of it still knows its list).
    std::vector<int16_t> originNames;
};

struct DivertRep {
    int32_t refs = 1;
    std::string path;          // canonical components string
    Pointer pointer;           // where a divert to it lands (null if not found)
    ContainerId exact = -1;    // the container it names exactly, for counts
    bool approximate = false;  // only part of the path resolved
    bool failed = false;       // nothing usable resolved
};

StrKind ClassifyString(std::string_view s);
StrRep* NewStr(std::string_view s);
void FreeStr(StrRep* s);

enum class ObjType : uint8_t {
    Null,
    Bool,
    Int,
    Float,
    List,
    String,
    DivertTarget,
    VarPointer,
    Void,
    Glue,
    Tag,
    Command,
};

/// Control commands as they appear in compiled JSON.
enum class Cmd : uint8_t {
    EvalStart,
    EvalOutput,
    EvalEnd,
    Duplicate,
    PopEvaluatedValue,
    PopFunction,
    PopTunnel,
    BeginString,
    EndString,
    NoOp,
    ChoiceCount,
    Turns,
    TurnsSince,
    ReadCount,
    Random,
    SeedRandom,
    VisitIndex,
    SequenceShuffleIndex,
    StartThread,
    Done,
    End,
    ListFromInt,
    ListRange,
    ListRandom,
    BeginTag,
    EndTag,
    Count,
};

/// A control command's name in compiled JSON ("ev", "/str", "->->", ...).
std::string_view CommandName(Cmd c);
/// The command a JSON string names, if any.
bool ParseCommand(std::string_view name, Cmd& out);

/// A runtime object: a value on the evaluation stack, in a variable or in the output
/// stream (where glue, tags and a few commands also live). 16 bytes, cheap to copy:
/// heap strings, lists and divert targets are reference counted.
class Obj {
public:
    Obj() { u_.raw = 0; }
    Obj(const Obj& o) : type_(o.type_), counted_(o.counted_), i_(o.i_), u_(o.u_) { Retain(); }
    Obj(Obj&& o) noexcept : type_(o.type_), counted_(o.counted_), i_(o.i_), u_(o.u_) {
        o.type_ = ObjType::Null;
        o.counted_ = false;
    }
    Obj& operator=(const Obj& o) {
        if (this != &o) {
            o.Retain();
            Release();
            type_ = o.type_;
            counted_ = o.counted_;
            i_ = o.i_;
            u_ = o.u_;
        }
        return *this;
    }
    Obj& operator=(Obj&& o) noexcept {
        if (this != &o) {
            Release();
            type_ = o.type_;
            counted_ = o.counted_;
            i_ = o.i_;
            u_ = o.u_;
            o.type_ = ObjType::Null;
            o.counted_ = false;
        }
        return *this;
    }
    ~Obj() { Release(); }

    static Obj Int(int32_t v) { return Obj(ObjType::Int, v); }
    static Obj Bool(bool v) { return Obj(ObjType::Bool, v ? 1 : 0); }
    /// Floats are held as doubles so that the JavaScript number mode fits; the reference
    /// mode only ever stores values a 32-bit float holds.
    static Obj Float(double v) {
        Obj o(ObjType::Float, 0);
        o.u_.num = v;
        return o;
    }
    static Obj Void() { return Obj(ObjType::Void, 0); }
    static Obj Glue() { return Obj(ObjType::Glue, 0); }
    static Obj Command(Cmd c) { return Obj(ObjType::Command, static_cast<int32_t>(c)); }
    static Obj VarPointer(NameId name, int32_t contextIndex) {
        Obj o(ObjType::VarPointer, contextIndex);
        o.u_.raw = name;
        return o;
    }
    /// A new heap string.
    static Obj String(std::string_view s) { return Adopt(ObjType::String, NewStr(s)); }
    static Obj Tag(std::string_view s) { return Adopt(ObjType::Tag, NewStr(s)); }
    /// Wraps a content-owned string without counting it.
    static Obj StaticString(const StrRep* s, ObjType type = ObjType::String) {
        Obj o(type, 0);
        o.u_.s = const_cast<StrRep*>(s);
        return o;
    }
    static Obj List(ListRep* l) { return Adopt(ObjType::List, l); }
    static Obj StaticList(const ListRep* l) {
        Obj o(ObjType::List, 0);
        o.u_.l = const_cast<ListRep*>(l);
        return o;
    }
    static Obj Divert(DivertRep* d) { return Adopt(ObjType::DivertTarget, d); }
    static Obj StaticDivert(const DivertRep* d) {
        Obj o(ObjType::DivertTarget, 0);
        o.u_.d = const_cast<DivertRep*>(d);
        return o;
    }

    ObjType Type() const { return type_; }
    bool Is(ObjType t) const { return type_ == t; }
    bool IsNull() const { return type_ == ObjType::Null; }
    /// A value in ink's sense (not glue, void, a tag or a command).
    bool IsValue() const { return type_ >= ObjType::Bool && type_ <= ObjType::VarPointer; }
    bool IsCommand(Cmd c) const {
        return type_ == ObjType::Command && i_ == static_cast<int32_t>(c);
    }

    int32_t IntValue() const { return i_; }
    bool BoolValue() const { return i_ != 0; }
    double FloatValue() const { return u_.num; }
    Cmd CommandValue() const { return static_cast<Cmd>(i_); }
    const StrRep* Str() const { return u_.s; }
    std::string_view StrView() const { return u_.s->View(); }
    StrKind StringKind() const { return u_.s->kind; }
    const ListRep* ListValue() const { return u_.l; }
    const DivertRep* DivertValue() const { return u_.d; }
    NameId PointerName() const { return static_cast<NameId>(u_.raw); }
    int32_t PointerContext() const { return i_; }

    /// True for a string object that is exactly "\n".
    bool IsNewlineString() const {
        return type_ == ObjType::String && u_.s->kind == StrKind::Newline;
    }
    /// True for a string object that holds something other than spaces, tabs or "\n".
    bool IsNonWhitespaceString() const {
        return type_ == ObjType::String && u_.s->kind == StrKind::Text;
    }

private:
    Obj(ObjType t, int32_t i) : type_(t), i_(i) { u_.raw = 0; }
    template <class T>
    static Obj Adopt(ObjType t, T* rep) {
        Obj o(t, 0);
        o.counted_ = true;
        o.SetRep(rep);
        return o;
    }
    void SetRep(StrRep* s) { u_.s = s; }
    void SetRep(ListRep* l) { u_.l = l; }
    void SetRep(DivertRep* d) { u_.d = d; }
    void Retain() const {
        if (counted_) {
            ++*static_cast<int32_t*>(u_.p);
        }
    }
    void Release() {
        if (counted_ && --*static_cast<int32_t*>(u_.p) == 0) {
            Destroy();
        }
    }
    void Destroy();

    ObjType type_ = ObjType::Null;
    bool counted_ = false;
    int32_t i_ = 0;
    union {
        double num;
        StrRep* s;
        ListRep* l;
        DivertRep* d;
        void* p;
        int64_t raw;
    } u_;
};

static_assert(sizeof(Obj) == 16);

}  // namespace engine::ink::detail
