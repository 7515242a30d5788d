// Call stack, variables and visit counters: the reference's CallStack and VariablesState.
#include "StoryImpl.h"

namespace engine::ink {

using namespace detail;

namespace {
constexpr int kMaxPointerChain = 64;  // a longer chain of references is a loop
}

// The first thread stays in place for the life of the flow, and no thread is popped while the top
// element is a function evaluation started by the game.
bool StoryImpl::CanPopThread() const {
    return flow_.threads.size() > 1 && !ElementIsEvaluateFromGame();
}

// Forks the current thread by copying its whole call stack, temporaries included, so later changes
// in the fork leave the original alone. The copy is finished before push_back, which may move the
// threads in memory. Indexes come from a counter that only rises here, so a popped thread's index
// is not given out again.
void StoryImpl::PushThread() {
    Thread copy = CurrentThread();
    copy.threadIndex = ++flow_.threadCounter;
    flow_.threads.push_back(std::move(copy));
}

void StoryImpl::PopThread() {
    if (CanPopThread()) {
        flow_.threads.pop_back();
    } else {
        Fail("Can't pop thread");
    }
}

// The depth test runs before anything is pushed: with a limit of 3, a stack of 3 refuses the push
// and stays as it was. The new element starts at the caller's current pointer, and the caller's
// own element keeps its pointer for the return.
void StoryImpl::PushCallStack(PushPopType type, int32_t evalHeight, int32_t outputLength) {
    if (static_cast<int64_t>(Callstack().size()) >= options_.maxCallStackDepth) {
        Fail("The call stack is " + std::to_string(Callstack().size()) +
             " deep; the story may recurse without end");
        return;
    }
    Element element;
    element.type = type;
    element.currentPointer = CurrentElement().currentPointer;
    element.evaluationStackHeightWhenPushed = evalHeight;
    element.functionStartInOutputStream = outputLength;
    Callstack().push_back(std::move(element));
}

// Trimming must come first, because it works on the function that is still the current element. A
// null `type` accepts whatever element is on top, while a given type must match it.
void StoryImpl::PopCallStack(PushPopType* type) {
    if (CurrentElement().type == PushPopType::Function) {
        TrimWhitespaceFromFunctionEnd();
    }
    if (type != nullptr ? CanPopType(*type) : CanPop()) {
        Callstack().pop_back();
    } else {
        Fail("Mismatched push/pop in Callstack");
    }
}

// Leaves exactly one thread with one element, placed at the start of the root container. The
// thread counter is not reset, so threads forked later still get new indexes.
void StoryImpl::ResetCallStack() {
    flow_.threads.clear();
    Thread thread;
    Element element;
    element.currentPointer = Pointer::StartOf(c_.root);
    thread.callstack.push_back(std::move(element));
    flow_.threads.push_back(std::move(thread));
}

// Clears the pointer but leaves the element on the stack. Returns false without touching anything
// when the top element has another type.
bool StoryImpl::TryExitFunctionEvaluationFromGame() {
    if (CurrentElement().type == PushPopType::FunctionEvaluationFromGame) {
        SetCurrentPointer({});
        flow_.didSafeExit = true;
        return true;
    }
    return false;
}

// The reset leaves the pointer at the start of the root, so the pointer has to be cleared after
// it; the other way round, the story would be ready to run again from the top.
void StoryImpl::ForceEnd() {
    ResetCallStack();
    flow_.choices.clear();
    choicesDirty_ = true;
    SetCurrentPointer({});
    CurrentThread().previousPointer = {};
    flow_.didSafeExit = true;
}

// Contexts count from 1 so that 0 can mean global: a temporary found in the element at index 2
// gives 3. A name found nowhere also gives 0.
int StoryImpl::ContextForVariableNamed(NameId name) const {
    for (const TempVar& t : CurrentElement().temps) {
        if (t.name == name) {
            return CurrentElementIndex() + 1;
        }
    }
    return 0;
}

// A variable with only a default value counts as existing, even if nothing has been stored for it
// in the counters yet.
bool StoryImpl::GlobalVariableExists(NameId name) const {
    return name >= 0 && static_cast<size_t>(name) < counters_.globals.size() &&
           (!counters_.globals[name].IsNull() ||
            (static_cast<size_t>(name) < defaultGlobals_.size() &&
             !defaultGlobals_[name].IsNull()));
}

// Context 0 searches globals only, -1 searches globals and then the current element's temporaries,
// and n >= 1 searches only element n - 1. Among globals, the current value beats the default, and
// a list item of that name comes last. The result points into live storage, so it must not be kept
// across an assignment that may resize that storage.
const Obj* StoryImpl::GetRawVariableWithName(NameId name, int contextIndex) {
    if (contextIndex == 0 || contextIndex == -1) {
        if (static_cast<size_t>(name) < counters_.globals.size() &&
            !counters_.globals[name].IsNull()) {
            return &counters_.globals[name];
        }
        if (static_cast<size_t>(name) < defaultGlobals_.size() && !defaultGlobals_[name].IsNull()) {
            return &defaultGlobals_[name];
        }
        if (static_cast<size_t>(name) < c_.listItemForName.size() &&
            !c_.listItemForName[name].IsNull()) {
            return &c_.listItemForName[name];
        }
    }
    if (contextIndex == -1) {
        contextIndex = CurrentElementIndex() + 1;
    }
    std::vector<Element>& stack = Callstack();
    // A lookup in context 0 that found no global ends here too, and gives null.
    if (contextIndex < 1 || static_cast<size_t>(contextIndex) > stack.size()) {
        return nullptr;
    }
    for (TempVar& t : stack[contextIndex - 1].temps) {
        if (t.name == name) {
            return &t.value;
        }
    }
    return nullptr;
}

// Each hop takes both name and context from the reference, since the target may have another name
// in another element. A name that is not found yields a default Obj without an error.
Obj StoryImpl::GetVariableWithName(NameId name, int contextIndex) {
    for (int depth = 0; depth < kMaxPointerChain; ++depth) {
        const Obj* raw = GetRawVariableWithName(name, contextIndex);
        if (raw == nullptr) {
            return {};
        }
        if (!raw->Is(ObjType::VarPointer)) {
            return *raw;
        }
        name = raw->PointerName();
        contextIndex = raw->PointerContext();
    }
    Fail("Variable reference '" + std::string(c_.Name(name)) + "' refers to itself");
    return {};
}

Obj StoryImpl::ResolveVariablePointer(const Obj& pointer) {
    int contextIndex = pointer.PointerContext();
    if (contextIndex == -1) {
        // An element's index counts from 0 and a context from 1, so the current index used as a
        // context names the element just below. With the callee at index 2 this gives 2, which is
        // the caller's element at index 1.
        contextIndex = GlobalVariableExists(pointer.PointerName()) ? 0 : CurrentElementIndex();
    }
    const Obj* target = GetRawVariableWithName(pointer.PointerName(), contextIndex);
    // Hands on the reference held by the target instead of pointing at it, so passing a reference
    // through several calls does not lengthen the chain.
    if (target != nullptr && target->Is(ObjType::VarPointer)) {
        return *target;
    }
    return Obj::VarPointer(pointer.PointerName(), contextIndex);
}

// A new declaration binds the name itself, while a plain assignment to a reference writes to the
// variable at the end of the chain.
void StoryImpl::Assign(NameId name, bool isGlobal, bool isNewDeclaration, Obj value) {
    int contextIndex = -1;
    bool setGlobal = isNewDeclaration ? isGlobal : GlobalVariableExists(name);
    if (isNewDeclaration) {
        if (value.Is(ObjType::VarPointer)) {
            value = ResolveVariablePointer(value);
            // A knot parameter passed the caller's temporary of the same name in the same
            // frame: the parameter already is that variable, and pointing it at itself would
            // leave nothing to read.
            if (!setGlobal && value.PointerName() == name &&
                value.PointerContext() == CurrentElementIndex() + 1) {
                return;
            }
        }
    } else {
        for (int depth = 0;; ++depth) {
            const Obj* existing = GetRawVariableWithName(name, contextIndex);
            if (existing == nullptr || !existing->Is(ObjType::VarPointer)) {
                break;
            }
            if (depth == kMaxPointerChain) {
                Fail("Variable reference '" + std::string(c_.Name(name)) + "' refers to itself");
                return;
            }
            name = existing->PointerName();
            contextIndex = existing->PointerContext();
            // The last hop decides where the value goes: a chain from a temporary may end at a
            // global, which has context 0.
            setGlobal = contextIndex == 0;
        }
    }
    if (setGlobal) {
        SetGlobal(name, std::move(value));
    } else {
        SetTemporaryVariable(name, std::move(value), isNewDeclaration, contextIndex);
    }
}

// An empty list has no items to show which list definitions it belongs to, so the names are taken
// from the value it replaces. A new value that has items, or an old value that is no list, leaves
// things as they are.
void StoryImpl::RetainListOriginsForAssignment(const Obj& oldValue, Obj& newValue) const {
    if (!oldValue.Is(ObjType::List) || !newValue.Is(ObjType::List) ||
        !newValue.ListValue()->items.empty()) {
        return;
    }
    auto* kept = new ListRep();
    kept->originNames = lists_.OriginNames(*oldValue.ListValue());
    newValue = Obj::List(kept);
}

void StoryImpl::SetGlobal(NameId name, Obj value) {
    if (name < 0) {
        return;
    }
    if (static_cast<size_t>(name) >= counters_.globals.size()) {
        counters_.globals.resize(static_cast<size_t>(name) + 1);
    }
    Obj& slot = counters_.globals[name];
    // Reads the old value, so it has to run before the slot is overwritten. The undo entry below
    // copies that old value for the same reason.
    RetainListOriginsForAssignment(slot, value);
    if (hasSnapshot_) {
        undo_.push_back({UndoEntry::Global, name, 0, slot});
    }
    slot = std::move(value);
}

// Context -1 means the current element. Declaring a name that already exists there overwrites its
// value, so an element holds one entry per name; without `declareNew` a missing name is an error.
void StoryImpl::SetTemporaryVariable(NameId name, Obj value, bool declareNew, int contextIndex) {
    if (contextIndex == -1) {
        contextIndex = CurrentElementIndex() + 1;
    }
    std::vector<Element>& stack = Callstack();
    if (contextIndex < 1 || static_cast<size_t>(contextIndex) > stack.size()) {
        Fail("Could not find temporary variable to set: " + std::string(c_.Name(name)));
        return;
    }
    std::vector<TempVar>& temps = stack[contextIndex - 1].temps;
    for (TempVar& t : temps) {
        if (t.name == name) {
            RetainListOriginsForAssignment(t.value, value);
            t.value = std::move(value);
            return;
        }
    }
    if (!declareNew) {
        Fail("Could not find temporary variable to set: " + std::string(c_.Name(name)));
        return;
    }
    temps.push_back({name, std::move(value)});
}

int32_t StoryImpl::VisitCountForContainer(ContainerId c) {
    if (c < 0) {
        Fail("Read count for a target that does not exist");
        return 0;
    }
    const ContainerRec& rec = c_.Container(c);
    // Counting is chosen per container, so a container that does not count visits gives an error
    // and 0 instead of a misleading number.
    if (!rec.visits) {
        Fail("Read count for target (" + rec.name +
             " - on ) unknown. The story may need to be compiled with countAllVisits flag (-c).");
        return 0;
    }
    return counters_.visits[rec.slot];
}

// The caller must pass a container that has a slot, since the slot is used as an index unchecked.
// While a snapshot exists, the old count is recorded before the change.
void StoryImpl::IncrementVisitCountForContainer(ContainerId c) {
    int32_t slot = c_.Container(c).slot;
    if (hasSnapshot_) {
        undo_.push_back({UndoEntry::Visit, slot, counters_.visits[slot], {}});
    }
    ++counters_.visits[slot];
}

void StoryImpl::RecordTurnIndexVisitToContainer(ContainerId c) {
    int32_t slot = c_.Container(c).slot;
    if (hasSnapshot_) {
        undo_.push_back({UndoEntry::Turn, slot, counters_.turns[slot], {}});
    }
    counters_.turns[slot] = flow_.currentTurnIndex;
}

// A container entered on turn 3 gives 2 on turn 5 and 0 while turn 3 lasts. One that was never
// entered gives -1, which keeps it apart from "this turn".
int32_t StoryImpl::TurnsSinceForContainer(ContainerId c) {
    const ContainerRec& rec = c_.Container(c);
    if (!rec.turns) {
        Fail("TURNS_SINCE() for target (" + rec.name +
             " - on ) unknown. The story may need to be compiled with countAllVisits flag (-c).");
        return 0;
    }
    int32_t index = counters_.turns[rec.slot];
    return index == kNoTurn ? -1 : flow_.currentTurnIndex - index;
}

}  // namespace engine::ink
