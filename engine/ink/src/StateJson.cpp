// Saving and loading the story state in the reference runtimes' JSON save format
// (inkSaveVersion 10, one flow).
#include <cstdio>

#include "Format.h"
#include "JsonTree.h"
#include "StoryImpl.h"

namespace engine::ink {

using namespace detail;

namespace {

constexpr int kSaveVersion = 10;
// Only a lower bound: a save with a version above the one written here is still read.
constexpr int kMinLoadVersion = 8;
constexpr const char* kDefaultFlow = "DEFAULT_FLOW";
void AppendQuoted(std::string& out, std::string_view s) {
    out += '"';
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

void AppendKey(std::string& out, std::string_view key) {
    AppendQuoted(out, key);
    out += ':';
}

}  // namespace

// Writes one value in the form ReadObj takes back, so a change to one of the two needs the same
// change in the other.
void StoryImpl::WriteObj(std::string& out, const Obj& o) const {
    switch (o.Type()) {
        case ObjType::Bool:
            out += o.BoolValue() ? "true" : "false";
            break;
        case ObjType::Int:
            AppendInt(out, o.IntValue());
            break;
        case ObjType::Float:
            // The JavaScript number semantics write the stored number as it is, while the others
            // narrow it to a 32-bit float first.
            if (options_.numbers == NumberSemantics::InkJs) {
                AppendJsonJsNumber(out, o.FloatValue());
            } else {
                AppendJsonFloat(out, static_cast<float>(o.FloatValue()));
            }
            break;
        case ObjType::String:
            if (o.IsNewlineString()) {
                out += "\"\\n\"";
            } else {
                // The caret marks text. Without it, the text "void" would load as the void value
                // and a text equal to a command name as that command. A newline goes without the
                // mark, and ReadObj knows it by itself.
                AppendQuoted(out, "^" + std::string(o.StrView()));
            }
            break;
        case ObjType::List: {
            const ListRep& l = *o.ListValue();
            out += "{\"list\":{";
            for (size_t i = 0; i < l.items.size(); ++i) {
                if (i) {
                    out += ',';
                }
                AppendKey(out, lists_.FullName(l.items[i]));
                AppendInt(out, l.items[i].value);
            }
            out += '}';
            // Items carry their list's name in the key, so origins are written only for an empty
            // list, which would otherwise lose its link to its definitions.
            if (l.items.empty() && !l.originNames.empty()) {
                out += ",\"origins\":[";
                for (size_t i = 0; i < l.originNames.size(); ++i) {
                    if (i) {
                        out += ',';
                    }
                    AppendQuoted(out, c_.listDefs[l.originNames[i]].name);
                }
                out += ']';
            }
            out += '}';
            break;
        }
        case ObjType::DivertTarget:
            out += "{\"^->\":";
            AppendQuoted(out, o.DivertValue()->path);
            out += '}';
            break;
        case ObjType::VarPointer:
            // The context index is saved as it stands, so it stays right only if the elements of
            // the call stack are restored in the same order.
            out += "{\"^var\":";
            AppendQuoted(out, c_.Name(o.PointerName()));
            out += ",\"ci\":";
            AppendInt(out, o.PointerContext());
            out += '}';
            break;
        case ObjType::Glue:
            out += "\"<>\"";
            break;
        case ObjType::Void:
            out += "\"void\"";
            break;
        case ObjType::Command:
            AppendQuoted(out, CommandName(o.CommandValue()));
            break;
        case ObjType::Tag:
            out += "{\"#\":";
            AppendQuoted(out, o.StrView());
            out += '}';
            break;
        case ObjType::Null:
            out += "null";
            break;
    }
}

void StoryImpl::WriteThread(std::string& out, const Thread& t) const {
    out += "{\"callstack\":[";
    for (size_t i = 0; i < t.callstack.size(); ++i) {
        const Element& el = t.callstack[i];
        out += i ? ",{" : "{";
        // An element without a position has neither key, and ReadThread then leaves its pointer
        // null. The comma can follow at once because "exp" is written for every element.
        if (!el.currentPointer.IsNull()) {
            AppendKey(out, "cPath");
            AppendQuoted(out, c_.Container(el.currentPointer.container).path);
            out += ",\"idx\":";
            AppendInt(out, el.currentPointer.index);
            out += ',';
        }
        out += "\"exp\":";
        out += el.inExpressionEvaluation ? "true" : "false";
        out += ",\"type\":";
        // The enum's numeric value is part of the save format, so renumbering PushPopType would
        // change the meaning of existing saves.
        AppendInt(out, static_cast<int32_t>(el.type));
        if (!el.temps.empty()) {
            out += ",\"temp\":{";
            for (size_t k = 0; k < el.temps.size(); ++k) {
                if (k) {
                    out += ',';
                }
                AppendKey(out, c_.Name(el.temps[k].name));
                WriteObj(out, el.temps[k].value);
            }
            out += '}';
        }
        out += '}';
    }
    out += "],\"threadIndex\":";
    AppendInt(out, t.threadIndex);
    std::string previous = c_.ResolvedPath(t.previousPointer);
    // The path can be empty even for a pointer that is set; the key is left out then, and loading
    // gives a null pointer.
    if (!t.previousPointer.IsNull() && !previous.empty()) {
        out += ",\"previousContentObject\":";
        AppendQuoted(out, previous);
    }
    out += '}';
}

// The text is built by hand, so every opening brace or bracket must be closed by a later append.
// The thread counter sits inside "callstack", while the output stream and the choices sit beside
// it in the flow.
std::string StoryImpl::StateToJson() const {
    std::string out;
    out.reserve(1024);
    out += "{\"flows\":{";
    AppendKey(out, kDefaultFlow);
    out += "{\"callstack\":{\"threads\":[";
    for (size_t i = 0; i < flow_.threads.size(); ++i) {
        if (i) {
            out += ',';
        }
        WriteThread(out, flow_.threads[i]);
    }
    out += "],\"threadCounter\":";
    AppendInt(out, flow_.threadCounter);
    out += "},\"outputStream\":[";
    for (size_t i = 0; i < flow_.outputStream.size(); ++i) {
        if (i) {
            out += ',';
        }
        WriteObj(out, flow_.outputStream[i]);
    }
    out += ']';
    // A choice remembers the thread it was made in, which may have been popped since. Only such
    // threads are written in full here; for a live one, the index saved with the choice is enough
    // to find it among the flow's threads.
    bool hasChoiceThreads = false;
    for (const ChoiceRt& c : flow_.choices) {
        bool live = false;
        for (const Thread& t : flow_.threads) {
            live = live || t.threadIndex == c.thread->threadIndex;
        }
        if (live) {
            continue;
        }
        // The object is opened by the first thread that needs it, so a flow whose choices all have
        // live threads gets no "choiceThreads" key.
        out += hasChoiceThreads ? "," : ",\"choiceThreads\":{";
        hasChoiceThreads = true;
        AppendKey(out, std::to_string(c.thread->threadIndex));
        WriteThread(out, *c.thread);
    }
    if (hasChoiceThreads) {
        out += '}';
    }
    out += ",\"currentChoices\":[";
    for (size_t i = 0; i < flow_.choices.size(); ++i) {
        const ChoiceRt& c = flow_.choices[i];
        out += i ? ",{" : "{";
        AppendKey(out, "text");
        AppendQuoted(out, c.text);
        out += ",\"index\":";
        AppendInt(out, c.index);
        out += ",\"originalChoicePath\":";
        AppendQuoted(out, c.sourcePath);
        out += ",\"originalThreadIndex\":";
        AppendInt(out, c.thread->threadIndex);
        out += ",\"targetPath\":";
        AppendQuoted(out, c.targetPath);
        out += ",\"isInvisibleDefault\":";
        out += c.isInvisibleDefault ? "true" : "false";
        if (!c.tags.empty()) {
            out += ",\"tags\":[";
            for (size_t k = 0; k < c.tags.size(); ++k) {
                if (k) {
                    out += ',';
                }
                AppendQuoted(out, c.tags[k]);
            }
            out += ']';
        }
        out += '}';
    }
    // Closes the choices, the flow and the set of flows, so what follows belongs to the top level.
    out += "]}},\"currentFlowName\":";
    AppendQuoted(out, kDefaultFlow);
    out += ",\"variablesState\":{";
    bool first = true;
    for (const std::string& name : GlobalVariableNames()) {
        NameId id = c_.FindName(name);
        const Obj& value = counters_.globals[id];
        const Obj& initial = defaultGlobals_[id];
        // Values still at their defaults are left out, as the reference does.
        bool same =
            value.Type() == initial.Type() &&
            ((value.Is(ObjType::Int) || value.Is(ObjType::Bool))
                 ? value.IntValue() == initial.IntValue()
             : value.Is(ObjType::Float)  ? value.FloatValue() == initial.FloatValue()
             : value.Is(ObjType::String) ? value.StrView() == initial.StrView()
             : value.Is(ObjType::DivertTarget)
                 ? value.DivertValue()->path == initial.DivertValue()->path
             : value.Is(ObjType::List) ? lists_.Equals(*value.ListValue(), *initial.ListValue())
                                       : false);
        if (same || value.IsNull()) {
            continue;
        }
        // A flag is needed for the comma because skipped variables make the loop position useless
        // for it.
        out += first ? "" : ",";
        first = false;
        AppendKey(out, name);
        WriteObj(out, value);
    }
    out += "},\"evalStack\":[";
    for (size_t i = 0; i < flow_.evalStack.size(); ++i) {
        if (i) {
            out += ',';
        }
        WriteObj(out, flow_.evalStack[i]);
    }
    out += ']';
    // Present only while a divert is pending. Read leaves the pointer null when the key is
    // missing.
    if (!flow_.divertedPointer.IsNull()) {
        out += ",\"currentDivertTarget\":";
        AppendQuoted(out, c_.PointerPath(flow_.divertedPointer));
    }
    // Both tables have the same shape, so one loop writes the visits first and the turns second.
    // Entries at their starting value, 0 or kNoTurn, are skipped, because Read fills the tables
    // with these before it applies the saved ones.
    for (int pass = 0; pass < 2; ++pass) {
        out += pass == 0 ? ",\"visitCounts\":{" : ",\"turnIndices\":{";
        bool firstCount = true;
        for (const ContainerRec& rec : c_.containers) {
            // A negative slot means the container has no counters, and it must not reach the
            // indexing below.
            if (rec.slot < 0) {
                continue;
            }
            int32_t value = pass == 0 ? counters_.visits[rec.slot] : counters_.turns[rec.slot];
            if ((pass == 0 && value == 0) || (pass == 1 && value == kNoTurn)) {
                continue;
            }
            out += firstCount ? "" : ",";
            firstCount = false;
            // Keyed by path and not by slot, so that the counts can be matched to containers by
            // name when loading.
            AppendKey(out, rec.path);
            AppendInt(out, value);
        }
        out += '}';
    }
    out += ",\"turnIdx\":";
    AppendInt(out, flow_.currentTurnIndex);
    out += ",\"storySeed\":";
    AppendInt(out, flow_.storySeed);
    out += ",\"previousRandom\":";
    AppendInt(out, flow_.previousRandom);
    out += ",\"inkSaveVersion\":";
    AppendInt(out, kSaveVersion);
    out += ",\"inkFormatVersion\":21}";
    return out;
}

/// Reads a saved state into fresh structures; the story takes them only when all is well.
struct StateLoader {
    // Read only for its default globals; the loader does not change the story.
    StoryImpl& story;
    const StoryContent& c;
    const JsonTree& t;
    std::string error;
    std::vector<std::string> warnings;

    // Keeps the first message, so the cause found deepest down is not replaced by a later and more
    // general one. It returns false so that callers can report and give up in one expression.
    bool Fail(std::string message) {
        if (error.empty()) {
            error = std::move(message);
        }
        return false;
    }

    // Index 0 stands for a missing key throughout the loader, which is why results are tested
    // directly in conditions.
    uint32_t Member(const JsonTree::Node& n, std::string_view key) { return t.Find(n, key); }

    // The fallback also covers a node of the wrong kind, including Float, so a malformed number
    // does not fail the load by itself.
    int32_t Int(uint32_t node, int32_t fallback) {
        if (node == 0) {
            return fallback;
        }
        const JsonTree::Node& n = t.At(node);
        return n.kind == JsonTree::Kind::Int ? n.integer : fallback;
    }

    // A missing node and one that is not a string both give an empty view, so callers cannot tell
    // them from an empty string.
    std::string_view Str(uint32_t node) {
        return node != 0 && t.At(node).kind == JsonTree::Kind::String ? t.Str(t.At(node))
                                                                      : std::string_view{};
    }

    // Records the error but still returns the negative id, so the caller has to check it before
    // use.
    NameId Name(std::string_view name) {
        NameId id = c.FindName(name);
        if (id < 0) {
            Fail("Saved state names a variable the story does not have: " + std::string(name));
        }
        return id;
    }

    // A string's meaning hangs on the order of these tests. The caret comes first, so "^void" is
    // the text "void" while "void" is the void value; command names are tried last, and what is
    // left is an error.
    bool ReadObj(uint32_t node, Obj& out) {
        const JsonTree::Node& n = t.At(node);
        switch (n.kind) {
            case JsonTree::Kind::Int:
                out = Obj::Int(n.integer);
                return true;
            case JsonTree::Kind::Float:
                out = Obj::Float(n.number);
                return true;
            case JsonTree::Kind::Bool:
                out = Obj::Bool(n.boolean);
                return true;
            case JsonTree::Kind::String: {
                std::string_view s = t.Str(n);
                if (!s.empty() && s[0] == '^') {
                    out = Obj::String(s.substr(1));
                    return true;
                }
                if (s == "\n") {
                    out = Obj::String("\n");
                    return true;
                }
                if (s == "<>") {
                    out = Obj::Glue();
                    return true;
                }
                if (s == "void") {
                    out = Obj::Void();
                    return true;
                }
                Cmd cmd;
                if (ParseCommand(s, cmd)) {
                    out = Obj::Command(cmd);
                    return true;
                }
                return Fail("Saved state holds an unknown object: " + std::string(s));
            }
            case JsonTree::Kind::Object: {
                // The kind of an object is told by which of these keys it has, and the first match
                // wins.
                if (uint32_t m = Member(n, "^->")) {
                    out = Obj::Divert(c.NewDivertTarget(Str(m)));
                    return true;
                }
                if (uint32_t m = Member(n, "^var")) {
                    NameId id = Name(Str(m));
                    // A reference saved without a context gets -1, which the variable lookup takes
                    // as not yet known.
                    out = Obj::VarPointer(id, Int(Member(n, "ci"), -1));
                    return id >= 0;
                }
                if (uint32_t m = Member(n, "#")) {
                    out = Obj::Tag(Str(m));
                    return true;
                }
                if (uint32_t m = Member(n, "list")) {
                    auto* rep = new ListRep();
                    // The list is filled through `rep` after `out` has taken it, so `out` must not
                    // be given another value before both loops are done.
                    out = Obj::List(rep);
                    bool ok = true;
                    t.ForEach(t.At(m), [&](uint32_t e) {
                        std::string_view full = t.Key(t.At(e));
                        // The name splits at the first dot: "Colours.red" gives the list "Colours"
                        // and the item "red". Without a dot, the first part is the whole name, and
                        // the npos test below refuses it even if a list has that name.
                        size_t dot = full.find('.');
                        int32_t def = c.FindListDef(full.substr(0, dot));
                        if (def >= 0 && dot != std::string_view::npos) {
                            const auto& items = c.listDefs[def].items;
                            for (size_t i = 0; i < items.size(); ++i) {
                                if (items[i].first == full.substr(dot + 1)) {
                                    // The item is stored by its place in today's definition, so it
                                    // survives a reordering of the list. Its number comes from the
                                    // save, with the defined value as fallback.
                                    rep->items.push_back({static_cast<int16_t>(def),
                                                          static_cast<int16_t>(i),
                                                          Int(e, items[i].second)});
                                    // Leaves the callback for this one item only; the loop goes on
                                    // with the next.
                                    return;
                                }
                            }
                        }
                        ok = Fail("Saved state holds an unknown list item: " + std::string(full));
                    });
                    if (uint32_t o = Member(n, "origins")) {
                        t.ForEach(t.At(o), [&](uint32_t e) {
                            int32_t def = c.FindListDef(Str(e));
                            if (def < 0) {
                                ok = Fail("Saved state holds an unknown list: " +
                                          std::string(Str(e)));
                                return;
                            }
                            rep->originNames.push_back(static_cast<int16_t>(def));
                        });
                    }
                    return ok;
                }
                return Fail("Saved state holds an object of unknown kind");
            }
            // Arrays end up here as well as null, since neither is a single value in this format.
            default:
                return Fail("Saved state holds a null object");
        }
    }

    // A missing key counts as an empty list. On failure `out` keeps the values read so far, so the
    // caller must drop it.
    bool ReadObjs(uint32_t node, std::vector<Obj>& out) {
        out.clear();
        if (node == 0) {
            return true;
        }
        if (t.At(node).kind != JsonTree::Kind::Array) {
            return Fail("Saved state: expected a list of objects");
        }
        bool ok = true;
        t.ForEach(t.At(node), [&](uint32_t e) {
            Obj o;
            if (ok && (ok = ReadObj(e, o))) {
                out.push_back(std::move(o));
            }
        });
        return ok;
    }

    // Appends to the thread it is given, so that must be a fresh one. At least one element is
    // required, because the rest of the story code works on a current element.
    bool ReadThread(uint32_t node, Thread& thread) {
        const JsonTree::Node& n = t.At(node);
        if (n.kind != JsonTree::Kind::Object) {
            return Fail("Saved state: a thread must be an object");
        }
        thread.threadIndex = Int(Member(n, "threadIndex"), 0);
        uint32_t stack = Member(n, "callstack");
        if (stack == 0 || t.At(stack).kind != JsonTree::Kind::Array ||
            t.At(stack).childCount == 0) {
            return Fail("Saved state: a thread needs a call stack");
        }
        bool ok = true;
        t.ForEach(t.At(stack), [&](uint32_t e) {
            if (!ok) {
                return;
            }
            const JsonTree::Node& el = t.At(e);
            Element element;
            int32_t type = Int(Member(el, "type"), 0);
            // Checked before the cast, since a number outside the range would give an enum value
            // that no code expects.
            if (type < 0 || type > 2) {
                ok = Fail("Saved state: unknown call stack element type");
                return;
            }
            element.type = static_cast<PushPopType>(type);
            if (uint32_t path = Member(el, "cPath")) {
                std::string_view p = Str(path);
                SearchResult r = c.ResolveFromRoot(p);
                // A path that leads to no container stops the load. A near match is accepted with
                // a warning, so a save can outlive small changes to the story.
                if (r.AsContainer() < 0) {
                    ok = Fail("When loading state, internal story location couldn't be found: " +
                              std::string(p) +
                              ". Has the story changed since this save data was created?");
                    return;
                }
                if (r.approximate) {
                    warnings.push_back(
                        "When loading state, exact internal story location couldn't be found: '" +
                        std::string(p) + "', so it was approximated to '" +
                        c.Container(r.AsContainer()).path +
                        "' to recover. Has the story changed since this save data was created?");
                }
                element.currentPointer = {r.AsContainer(), Int(Member(el, "idx"), 0)};
            }
            uint32_t exp = Member(el, "exp");
            element.inExpressionEvaluation =
                exp != 0 && t.At(exp).kind == JsonTree::Kind::Bool && t.At(exp).boolean;
            if (uint32_t temps = Member(el, "temp")) {
                t.ForEach(t.At(temps), [&](uint32_t v) {
                    if (!ok) {
                        return;
                    }
                    // An unknown temporary fails the load, unlike an unknown global, which Read
                    // skips.
                    NameId id = Name(t.Key(t.At(v)));
                    Obj value;
                    ok = id >= 0 && ReadObj(v, value);
                    if (ok) {
                        element.temps.push_back({id, std::move(value)});
                    }
                });
            }
            thread.callstack.push_back(std::move(element));
        });
        if (uint32_t prev = Member(n, "previousContentObject")) {
            PathPointer pp = c.PointerAtPath(Str(prev));
            // The previous position is not essential for loading: a path that no longer resolves
            // becomes a null pointer instead of an error.
            thread.previousPointer = pp.failed ? Pointer{} : pp.pointer;
        }
        return ok;
    }

    // The threads must be read before the choices, because a choice first looks for its thread
    // among them by index.
    bool ReadFlow(const JsonTree::Node& flow, FlowState& out) {
        uint32_t callstack = Member(flow, "callstack");
        if (callstack == 0) {
            callstack = Member(flow, "callstackThreads");
        }
        if (callstack == 0) {
            return Fail("Saved state has no call stack");
        }
        const JsonTree::Node& cs = t.At(callstack);
        uint32_t threads = Member(cs, "threads");
        if (threads == 0 || t.At(threads).kind != JsonTree::Kind::Array ||
            t.At(threads).childCount == 0) {
            return Fail("Saved state has no threads");
        }
        bool ok = true;
        t.ForEach(t.At(threads), [&](uint32_t e) {
            Thread thread;
            // Once one thread has failed, the rest are passed over, so the first error stands and
            // `out` gains nothing more.
            if (ok && (ok = ReadThread(e, thread))) {
                out.threads.push_back(std::move(thread));
            }
        });
        out.threadCounter = Int(Member(cs, "threadCounter"), 0);
        if (!ok || !ReadObjs(Member(flow, "outputStream"), out.outputStream)) {
            return false;
        }
        uint32_t choices = Member(flow, "currentChoices");
        uint32_t choiceThreads = Member(flow, "choiceThreads");
        if (choices != 0) {
            t.ForEach(t.At(choices), [&](uint32_t e) {
                if (!ok) {
                    return;
                }
                const JsonTree::Node& cn = t.At(e);
                ChoiceRt choice;
                choice.text = Str(Member(cn, "text"));
                choice.index = Int(Member(cn, "index"), 0);
                choice.sourcePath = Str(Member(cn, "originalChoicePath"));
                choice.originalThreadIndex = Int(Member(cn, "originalThreadIndex"), 0);
                choice.targetPath = Str(Member(cn, "targetPath"));
                uint32_t invisible = Member(cn, "isInvisibleDefault");
                choice.isInvisibleDefault = invisible != 0 &&
                                            t.At(invisible).kind == JsonTree::Kind::Bool &&
                                            t.At(invisible).boolean;
                if (uint32_t tags = Member(cn, "tags")) {
                    t.ForEach(t.At(tags),
                              [&](uint32_t tag) { choice.tags.emplace_back(Str(tag)); });
                }
                SearchResult target = c.ResolveFromRoot(choice.targetPath);
                // Only an exact match will do here, because a near match would send the player
                // somewhere the choice did not offer. A lost target is set to -1 and does not fail
                // the load.
                choice.target = target.approximate ? -1 : target.AsContainer();
                const Thread* live = nullptr;
                for (const Thread& th : out.threads) {
                    if (th.threadIndex == choice.originalThreadIndex) {
                        live = &th;
                    }
                }
                if (live != nullptr) {
                    // The choice gets its own copy, so running the live thread further does not
                    // change the stack the choice goes back to.
                    choice.thread = std::make_shared<Thread>(*live);
                } else {
                    uint32_t saved = choiceThreads == 0
                                         ? 0
                                         : Member(t.At(choiceThreads),
                                                  std::to_string(choice.originalThreadIndex));
                    auto thread = std::make_shared<Thread>();
                    if (saved == 0) {
                        ok = Fail("Saved state lacks the thread of a choice");
                        return;
                    }
                    if (!(ok = ReadThread(saved, *thread))) {
                        return;
                    }
                    choice.thread = std::move(thread);
                }
                out.choices.push_back(std::move(choice));
            });
        }
        return ok;
    }

    // Fills only the structures passed in, so a failure at any step leaves the story as it was.
    // Anything the save leaves out takes its starting value here, which is what lets StateToJson
    // skip unchanged entries.
    bool Read(FlowState& flow, Counters& counters) {
        const JsonTree::Node& top = t.Root();
        if (top.kind != JsonTree::Kind::Object) {
            return Fail("ink save format incorrect, can't load.");
        }
        uint32_t version = Member(top, "inkSaveVersion");
        if (version == 0) {
            return Fail("ink save format incorrect, can't load.");
        }
        // A version that is not an integer reads as 0 and is refused too.
        if (Int(version, 0) < kMinLoadVersion) {
            return Fail("Ink save format isn't compatible with the current version (saw '" +
                        std::to_string(Int(version, 0)) + "', but minimum is " +
                        std::to_string(kMinLoadVersion) + "), so can't load.");
        }
        if (uint32_t flows = Member(top, "flows")) {
            const JsonTree::Node& f = t.At(flows);
            if (f.kind != JsonTree::Kind::Object || f.childCount != 1) {
                return Fail("Saved state must hold exactly one flow");
            }
            // The single flow is taken whatever its name is.
            if (!ReadFlow(t.At(f.firstChild), flow)) {
                return false;
            }
        } else if (!ReadFlow(top, flow)) {
            return false;
        }
        counters.globals = story.defaultGlobals_;
        // Grown to cover every name in the story, so any valid name id can index the globals.
        counters.globals.resize(c.names.size());
        if (uint32_t vars = Member(top, "variablesState")) {
            bool ok = true;
            t.ForEach(t.At(vars), [&](uint32_t v) {
                NameId id = c.FindName(t.Key(t.At(v)));
                if (!ok || id < 0 || static_cast<size_t>(id) >= story.defaultGlobals_.size() ||
                    story.defaultGlobals_[id].IsNull()) {
                    return;  // not a global of this story: ignored, as the reference does
                }
                Obj value;
                if ((ok = ReadObj(v, value))) {
                    counters.globals[id] = std::move(value);
                }
            });
            // Reached after the whole loop, as a value that cannot be read for a known global
            // fails the load even though unknown names are skipped.
            if (!ok) {
                return false;
            }
        }
        if (!ReadObjs(Member(top, "evalStack"), flow.evalStack)) {
            return false;
        }
        if (uint32_t divert = Member(top, "currentDivertTarget")) {
            PathPointer pp = c.PointerAtPath(Str(divert));
            // A pending divert is where the story goes next, so unlike the previous position it
            // has to resolve.
            if (pp.failed) {
                return Fail("Saved state's divert target does not exist: " +
                            std::string(Str(divert)));
            }
            flow.divertedPointer = pp.pointer;
        }
        // Both tables are sized from the current story and not from the save, so containers added
        // since start as never visited.
        counters.visits.assign(static_cast<size_t>(c.slotCount), 0);
        counters.turns.assign(static_cast<size_t>(c.slotCount), kNoTurn);
        for (int pass = 0; pass < 2; ++pass) {
            uint32_t node = Member(top, pass == 0 ? "visitCounts" : "turnIndices");
            if (node == 0) {
                continue;
            }
            t.ForEach(t.At(node), [&](uint32_t e) {
                SearchResult r = c.ResolveFromRoot(t.Key(t.At(e)));
                // A near match is dropped, or the count of a removed container would be added to
                // some other container's record.
                ContainerId id = r.approximate ? -1 : r.AsContainer();
                if (id >= 0 && c.Container(id).slot >= 0) {
                    (pass == 0 ? counters.visits : counters.turns)[c.Container(id).slot] =
                        Int(e, 0);
                }
            });
        }
        // The turn index falls back to -1, while the two random values fall back to 0.
        flow.currentTurnIndex = Int(Member(top, "turnIdx"), -1);
        flow.storySeed = Int(Member(top, "storySeed"), 0);
        flow.previousRandom = Int(Member(top, "previousRandom"), 0);
        // Also catches an error that was recorded on the way without its false result being passed
        // up.
        return error.empty();
    }
};

// The state is built in local objects and moved in only after the whole read has succeeded, so a
// bad save returns an error and the running story goes on unchanged.
Status StoryImpl::LoadStateJson(std::string_view json) {
    JsonTree tree;
    std::string parseError;
    if (!tree.Parse(json, parseError)) {
        return Status::Error("Saved state could not be parsed: " + parseError);
    }
    FlowState flow;
    Counters counters;
    StateLoader loader{*this, c_, tree, {}, {}};
    if (!loader.Read(flow, counters)) {
        return Status::Error(loader.error);
    }
    flow_ = std::move(flow);
    counters_ = std::move(counters);
    // The undo entries hold old values of the counters that were just replaced. Applying them now
    // would mix the previous state into the loaded one, so the snapshot goes with them.
    hasSnapshot_ = false;
    undo_.clear();
    for (std::string& w : loader.warnings) {
        // Warnings are passed on only after a successful load; a failed one reports just its
        // error.
        Warning(std::move(w));
    }
    // Text and choices worked out from the old state no longer match, so both are marked for
    // rebuilding.
    OutputStreamDirty();
    choicesDirty_ = true;
    return {};
}

}  // namespace engine::ink
