/*
 * Manages the shared heap data behind Obj and maps command codes to and from their names. NewStr
 * returns a string holding one reference; Obj's copies and destructor move that count, and the
 * Release that brings it to zero calls Destroy, which frees by type. Both name lookups read one
 * table indexed by Cmd, so its order must match the enum.
 */
#include "Object.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>

namespace engine::ink::detail {

// An empty string counts as InlineWhitespace, and "\n\n" as Text, since Newline means exactly one
// "\n".
StrKind ClassifyString(std::string_view s) {
    if (s == "\n") {
        return StrKind::Newline;
    }
    for (char c : s) {
        if (c != ' ' && c != '\t') {
            return StrKind::Text;
        }
    }
    return StrKind::InlineWhitespace;
}

StrRep* NewStr(std::string_view s) {
    // Header, bytes and terminator share one malloc block, so FreeStr must use free, not delete.
    void* mem = std::malloc(sizeof(StrRep) + s.size() + 1);
    if (mem == nullptr) {
        throw std::bad_alloc();
    }
    auto* rep = static_cast<StrRep*>(mem);
    rep->refs = 1;
    rep->size = static_cast<uint32_t>(s.size());
    rep->kind = ClassifyString(s);
    if (!s.empty()) {
        std::memcpy(rep->Data(), s.data(), s.size());
    }
    rep->Data()[s.size()] = '\0';
    return rep;
}

void FreeStr(StrRep* s) {
    std::free(s);
}

namespace {
constexpr std::string_view kCommandNames[] = {
    "ev",     "out",       "/ev",  "du",      "pop",   "~ret", "->->", "str",   "/str",
    "nop",    "choiceCnt", "turn", "turns",   "readc", "rnd",  "srnd", "visit", "seq",
    "thread", "done",      "end",  "listInt", "range", "lrnd", "#",    "/#",
};
static_assert(std::size(kCommandNames) == static_cast<size_t>(Cmd::Count));
}  // namespace

std::string_view CommandName(Cmd c) {
    return kCommandNames[static_cast<size_t>(c)];
}

bool ParseCommand(std::string_view name, Cmd& out) {
    // Built once, on first use; the keys view string literals, so they stay valid.
    static const std::unordered_map<std::string_view, Cmd> kByName = [] {
        std::unordered_map<std::string_view, Cmd> map;
        for (size_t i = 0; i < std::size(kCommandNames); ++i) {
            map.emplace(kCommandNames[i], static_cast<Cmd>(i));
        }
        return map;
    }();
    auto it = kByName.find(name);
    if (it == kByName.end()) {
        return false;
    }
    out = it->second;
    return true;
}

void Obj::Destroy() {
    switch (type_) {
        case ObjType::String:
        case ObjType::Tag:
            FreeStr(u_.s);
            break;
        case ObjType::List:
            delete u_.l;
            break;
        case ObjType::DivertTarget:
            delete u_.d;
            break;
        default:
            break;
    }
    counted_ = false;
}

}  // namespace engine::ink::detail
