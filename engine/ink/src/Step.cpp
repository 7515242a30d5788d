// The step loop: a line-for-line port of the reference runtime's Story class, with its
// exceptions turned into Fail() plus an early return.
#include <algorithm>

#include "Random.h"
#include "StoryImpl.h"

namespace engine::ink {

using namespace detail;

namespace {
// What the lookahead past a newline has found so far. ContinueSingleStep keeps going on kNoChange,
// rewinds to the newline on kExtendedBeyondNewline and drops the snapshot on kNewlineRemoved.
enum OutputStateChange { kNoChange, kExtendedBeyondNewline, kNewlineRemoved };
}

// Yields a container, a single item, or neither. A negative index stands for the container itself,
// as does any index into an empty container, while an index past the end gives an empty result. An
// item that is itself a container comes back as that container's id, so callers see nested content
// in one form.
StoryImpl::Resolved StoryImpl::ResolvePointer(Pointer p) const {
    if (p.IsNull()) {
        return {};
    }
    const ContainerRec& rec = c_.Container(p.container);
    if (p.index < 0 || rec.count == 0) {
        return {nullptr, p.container};
    }
    if (static_cast<uint32_t>(p.index) >= rec.count) {
        return {};
    }
    const Item& item = c_.ItemAt(p.container, p.index);
    if (item.op == Op::Container) {
        return {nullptr, item.arg};
    }
    return {&item, -1};
}

// Gives each object a single form, so that two references can be compared with ==. A container B
// stored as item 3 of A becomes {B, -1} whether it was reached as {A, 3} or as B itself.
ObjRef StoryImpl::ResolveRef(Pointer p) const {
    Resolved r = ResolvePointer(p);
    if (r.container >= 0) {
        return {r.container, -1};
    }
    if (r.item != nullptr) {
        return {p.container, p.index};
    }
    return {-1, -1};
}

// For an item, the parent is the container holding it. For a container it is the recorded parent,
// whose negative id at the top ends the walks that climb with this.
ObjRef StoryImpl::ParentOf(ObjRef o) const {
    if (o.container < 0) {
        return {-1, -1};
    }
    if (o.IsContainer()) {
        return {c_.Container(o.container).parent, -1};
    }
    return {o.container, -1};
}

// Steps until a line is known to be complete, an error occurs or the content runs out. A newline
// alone is not enough to stop, because later content may still remove it, so the loop runs on
// behind a snapshot and rewinds when the line proves finished.
void StoryImpl::ContinueInternal() {
    ++recursiveContinueCount_;
    flow_.didSafeExit = false;
    ResetOutput();
    bool outputStreamEndsInNewline = false;
    sawLookaheadUnsafeFunctionAfterNewline_ = false;
    int64_t steps = 0;
    do {
        // The count is raised before the comparison, so a limit of 3 allows three steps and fails
        // on the fourth pass without running it. A limit of 0 or less turns the check off.
        if (options_.maxStepsPerContinue > 0 && ++steps > options_.maxStepsPerContinue) {
            Fail("Continue() ran " + std::to_string(options_.maxStepsPerContinue) +
                 " steps without finishing a line; the story may loop forever");
        } else {
            outputStreamEndsInNewline = ContinueSingleStep();
        }
        // Any Fail() below ends up here. The flag is cleared so that the next call starts without
        // a pending fault, and the message becomes an error.
        if (fault_) {
            fault_ = false;
            AddError(std::move(faultMessage_), false);
            faultMessage_.clear();
            break;
        }
        if (outputStreamEndsInNewline) {
            break;
        }
    } while (CanContinue());

    if (outputStreamEndsInNewline || !CanContinue()) {
        // The loop can end while a snapshot is still held. Going back to it makes the output end
        // at the newline and leaves what was read ahead to be run again by the next call.
        if (hasSnapshot_) {
            RestoreStateSnapshot();
        }
        // Asked afresh because the rewind above may have brought back a pointer with content left
        // to run. The checks for a badly ended story apply only if there is still nothing to
        // continue.
        if (!CanContinue()) {
            if (CanPopThread()) {
                AddError(
                    "Thread available to pop, threads should always be flat by the end of "
                    "evaluation?",
                    false);
            }
            // Running out of content is accepted when choices are waiting or when didSafeExit was
            // set during this run. Otherwise the kind of frame on top of the call stack picks the
            // message that best tells the writer what is missing.
            if (flow_.choices.empty() && !flow_.didSafeExit) {
                if (CanPopType(PushPopType::Tunnel)) {
                    AddError(
                        "unexpectedly reached end of content. Do you need a '->->' to return from "
                        "a tunnel?",
                        false);
                } else if (CanPopType(PushPopType::Function)) {
                    AddError("unexpectedly reached end of content. Do you need a '~ return'?",
                             false);
                } else if (!CanPop()) {
                    AddError("ran out of content. Do you need a '-> DONE' or '-> END'?", false);
                } else {
                    AddError(
                        "unexpectedly reached end of content for unknown reason. Please debug "
                        "compiler!",
                        false);
                }
            }
        }
        flow_.didSafeExit = false;
        sawLookaheadUnsafeFunctionAfterNewline_ = false;
    }
    --recursiveContinueCount_;
}

// Returns true only when a finished line has been rewound to its newline. False means the caller
// should go on, or that a fault is pending, so fault_ has to be checked as well.
bool StoryImpl::ContinueSingleStep() {
    Step();
    if (fault_) {
        return false;
    }
    // With nothing left to run, a default choice may carry the story on. This is skipped while the
    // game is evaluating a function, since choosing replaces all threads and would throw away that
    // evaluation's call stack.
    if (!CanContinue() && !ElementIsEvaluateFromGame()) {
        TryFollowDefaultInvisibleChoice();
        if (fault_) {
            return false;
        }
    }
    // While a string is being built its newlines do not end a line of the story, so the lookahead
    // logic waits until the string is done.
    if (!InStringEvaluation()) {
        if (hasSnapshot_) {
            int change = CalculateNewlineOutputStateChange();
            // After "Hello" and a newline, the arrival of "World" proves the first line complete.
            // An external function that must not run during lookahead has the same effect: the
            // line is delivered first and the call is met again from the snapshot.
            if (change == kExtendedBeyondNewline || sawLookaheadUnsafeFunctionAfterNewline_) {
                RestoreStateSnapshot();
                return true;
            }
            // The newline is gone, so the text runs on as one line and there is no longer a line
            // end to return to.
            if (change == kNewlineRemoved) {
                DiscardSnapshot();
            }
        }
        if (OutputStreamEndsInNewline()) {
            if (CanContinue()) {
                // An existing snapshot is kept, so that a rewind goes to the first newline and not
                // to a later one.
                if (!hasSnapshot_) {
                    StateSnapshot();
                }
            } else {
                // Nothing follows that could alter the newline, so the present state is already
                // the finished line.
                DiscardSnapshot();
            }
        }
    }
    return false;
}

// The comparison is repeated only after the output stream has changed. Many steps are pure logic
// and leave streamVersion_ alone, so they reuse the last answer.
int StoryImpl::CalculateNewlineOutputStateChange() {
    if (changeVersion_ == streamVersion_) {
        return change_;
    }
    changeVersion_ = streamVersion_;
    change_ = CompareWithSnapshot();
    return change_;
}

// Compares the present output with that of the snapshot. While the older part of the stream is
// untouched it is enough to look at what was appended; otherwise the two whole texts are compared.
int StoryImpl::CompareWithSnapshot() {
    size_t currTags = CountTags(flow_.outputStream);
    if (snapshotPrefixIntact_ && !snapshotText_.empty() && snapshotText_.back() == '\n') {
        // The snapshot's text ends a line, so the current text is it followed by the clean-up
        // of what was appended: no need to build the whole text.
        bool inTag = false;
        bool tailHasText = false;
        const std::vector<Obj>& stream = flow_.outputStream;
        // The walk starts at the beginning, not at the appended part, because a tag opened before
        // the snapshot may still be open and its text must not count as output. Only strings from
        // snapshotStreamSize_ onwards can extend the line, and inline whitespace does not.
        for (size_t i = 0; i < stream.size() && !tailHasText; ++i) {
            const Obj& x = stream[i];
            if (x.IsCommand(Cmd::BeginTag)) {
                inTag = true;
            } else if (x.IsCommand(Cmd::EndTag)) {
                inTag = false;
            } else if (!inTag && i >= snapshotStreamSize_ && x.Is(ObjType::String)) {
                tailHasText = x.StringKind() != StrKind::InlineWhitespace;
            }
        }
        if (currTags > snapshotTagCount_ || tailHasText) {
            return kExtendedBeyondNewline;
        }
        return kNoChange;
    }
    const std::string& prev = snapshotText_;
    const std::string& curr = CurrentText();
    size_t prevTags = snapshotTagCount_;
    // Looks at the place where the old text had its final newline. With "Hi\n" before, that is
    // index 2: "Hi\nBob" still has the newline there, while "Hi there" has a space and so counts
    // as removed. A shorter text or an empty old one counts as removed too.
    bool newlineStillExists =
        curr.size() >= prev.size() && !prev.empty() && curr[prev.size() - 1] == '\n';
    if (prevTags == currTags && prev.size() == curr.size() && newlineStillExists) {
        return kNoChange;
    }
    if (!newlineStillExists) {
        return kNewlineRemoved;
    }
    // A new tag adds no visible text, but it belongs to what follows the newline and therefore
    // proves the line complete.
    if (currTags > prevTags) {
        return kExtendedBeyondNewline;
    }
    // Spaces and tabs after the newline prove nothing yet: "Hi\n  " is no change, "Hi\n  B" is an
    // extension.
    for (size_t i = prev.size(); i < curr.size(); ++i) {
        if (curr[i] != ' ' && curr[i] != '\t') {
            return kExtendedBeyondNewline;
        }
    }
    return kNoChange;
}

// Copies the flow but not the counters. Changes to globals, visits and turns are taken back
// through undo_ instead, so the log has to start empty here. Zeroing changeVersion_ keeps an
// answer computed for an earlier snapshot from being reused.
void StoryImpl::StateSnapshot() {
    snapshotText_ = CurrentText();
    snapshotTagCount_ = CountTags(flow_.outputStream);
    snapshot_ = flow_;
    undo_.clear();
    hasSnapshot_ = true;
    snapshotStreamSize_ = flow_.outputStream.size();
    snapshotPrefixIntact_ = true;
    changeVersion_ = 0;
}

// Swaps the saved flow back in and undoes the logged counter changes. The flow left in snapshot_
// afterwards is the abandoned lookahead, which hasSnapshot_ marks as not to be used.
void StoryImpl::RestoreStateSnapshot() {
    std::swap(flow_, snapshot_);
    // The stream is back to what it was at the snapshot, and so is its text.
    std::swap(currentText_, snapshotText_);
    // The stream differs from the one just abandoned, so results cached under the old version must
    // not match.
    ++streamVersion_;
    // Newest first, so that the oldest value wins. If a global went from 1 to 2 to 3, the log
    // holds 1 and then 2; undoing backwards ends at 1, whereas going forwards would leave 2.
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
        switch (it->kind) {
            case UndoEntry::Global:
                counters_.globals[it->slot] = std::move(it->oldGlobal);
                break;
            case UndoEntry::Visit:
                counters_.visits[it->slot] = it->oldInt;
                break;
            case UndoEntry::Turn:
                counters_.turns[it->slot] = it->oldInt;
                break;
        }
    }
    undo_.clear();
    hasSnapshot_ = false;
    snapshotStreamSize_ = 0;
    // Tags and choices were not saved with the snapshot and must be rebuilt. The text was swapped
    // back above, so it is marked as up to date.
    tagsDirty_ = true;
    textDirty_ = false;
    choicesDirty_ = true;
}

// Accepts everything done since the snapshot: the live flow and counters stay as they are, and
// without the undo log their changes can no longer be taken back.
void StoryImpl::DiscardSnapshot() {
    undo_.clear();
    hasSnapshot_ = false;
    snapshotStreamSize_ = 0;
}

// Runs one item: enters any containers at the pointer, carries out the item or sends its value to
// the evaluation stack or output, then moves on. A fault at any stage returns before the pointer
// advances.
void StoryImpl::Step() {
    bool shouldAddToStream = true;
    Pointer pointer = CurrentPointer();
    if (pointer.IsNull()) {
        return;
    }
    Resolved toEnter = ResolvePointer(pointer);
    // Goes down through nested containers to the first real item, counting a visit to each on the
    // way. If item 2 of A is B, and B starts with C, then B and C are visited and the pointer ends
    // at the start of C. An empty container is visited too, but the pointer stays on its slot so
    // that NextContent() can step past it.
    while (toEnter.container >= 0) {
        VisitContainer(toEnter.container, true);
        if (c_.ContentCount(toEnter.container) == 0) {
            break;
        }
        pointer = Pointer::StartOf(toEnter.container);
        toEnter = ResolvePointer(pointer);
    }
    SetCurrentPointer(pointer);

    Resolved current = ResolvePointer(pointer);
    bool isLogicOrFlowControl = PerformLogicAndFlowControl(current.item);
    // A command may have cleared the pointer. Moving on from there would have no starting point,
    // so the step ends.
    if (fault_ || CurrentPointer().IsNull()) {
        return;
    }
    if (isLogicOrFlowControl) {
        shouldAddToStream = false;
    }
    if (current.item != nullptr && current.item->op == Op::ChoicePoint) {
        ProcessChoice(c_.choices[current.item->arg]);
        if (fault_) {
            return;
        }
        // Clearing the item keeps the later checks from treating the choice point as content.
        current = {};
        shouldAddToStream = false;
    }
    if (current.container >= 0) {
        shouldAddToStream = false;
    }
    if (shouldAddToStream && current.item != nullptr) {
        const Obj& obj = current.item->obj;
        // A context of -1 means the frame is not yet decided. It is looked up now, while the
        // current frame is the one the name refers to; after a function call has pushed another
        // frame, the same name could lead elsewhere.
        Obj value =
            obj.Is(ObjType::VarPointer) && obj.PointerContext() == -1
                ? Obj::VarPointer(obj.PointerName(), ContextForVariableNamed(obj.PointerName()))
                : obj;
        if (CurrentElement().inExpressionEvaluation) {
            PushEvaluationStack(std::move(value));
        } else {
            PushToOutputStream(value);
        }
    }
    NextContent();
    if (fault_) {
        return;
    }
    // The fork comes after NextContent() so that both threads have moved past this command.
    // Forking earlier would copy a pointer still on it, and the thread would be started again.
    if (current.item != nullptr && current.item->op == Op::Command &&
        static_cast<Cmd>(current.item->code) == Cmd::StartThread) {
        PushThread();
    }
}

// A startOnly container is counted only when it is entered at its beginning, so jumping into its
// middle leaves its counts alone. Other containers are counted on any entry.
void StoryImpl::VisitContainer(ContainerId c, bool atStart) {
    const ContainerRec& rec = c_.Container(c);
    if (!rec.startOnly || atStart) {
        if (rec.visits) {
            IncrementVisitCountForContainer(c);
        }
        if (rec.turns) {
            RecordTurnIndexVisitToContainer(c);
        }
    }
}

// Counts visits to the containers a jump has entered, working upwards from the new position. It
// relies on previousPointer still holding the place before the jump. A pointer with index -1 is
// ignored, which is why ChoosePath() turns that into 0.
void StoryImpl::VisitChangedContainersDueToDivert() {
    Pointer previous = CurrentThread().previousPointer;
    Pointer pointer = CurrentPointer();
    if (pointer.IsNull() || pointer.index == -1) {
        return;
    }
    // Ancestors of where we came from; short chains, so a small local array.
    ContainerId prevContainers[64];
    int prevCount = 0;
    if (!previous.IsNull()) {
        Resolved r = ResolvePointer(previous);
        // If the old position was itself a container, that container counts as open as well, not
        // just the ones around it.
        ContainerId ancestor = r.container >= 0 ? r.container : previous.container;
        while (ancestor >= 0 && prevCount < 64) {
            prevContainers[prevCount++] = ancestor;
            ancestor = c_.Container(ancestor).parent;
        }
    }
    ObjRef child = ResolveRef(pointer);
    if (child.container < 0) {
        return;
    }
    ContainerId ancestor = ParentOf(child).container;
    bool allChildrenEnteredAtStart = true;
    while (ancestor >= 0) {
        const ContainerRec& rec = c_.Container(ancestor);
        bool wasOpen = std::find(prevContainers, prevContainers + prevCount, ancestor) !=
                       prevContainers + prevCount;
        // An ancestor already open before the jump has not been entered again, and neither have
        // those above it, so the walk stops. A startOnly container is still examined, because
        // jumping back to its beginning counts as a new visit.
        if (wasOpen && !rec.startOnly) {
            break;
        }
        // True only if every level below was also entered at its first item. Jumping to the first
        // item of B, where B is the second item of A, enters B at its start, but not A or anything
        // above A.
        bool enteringAtStart =
            rec.count > 0 && child == ResolveRef({ancestor, 0}) && allChildrenEnteredAtStart;
        if (!enteringAtStart) {
            allChildrenEnteredAtStart = false;
        }
        VisitContainer(ancestor, enteringAtStart);
        child = {ancestor, -1};
        ancestor = rec.parent;
    }
}

// Takes the choice's values off the evaluation stack and, if it may be shown, adds it to the list.
// The pops run in reverse order of pushing: condition, choice-only text, start text. They happen
// even for a choice that will be hidden, since values left behind would be taken by later logic.
void StoryImpl::ProcessChoice(const ChoiceInfo& info) {
    bool showChoice = true;
    if (info.flags & kChoiceHasCondition) {
        Obj condition = PopEvaluationStack();
        if (fault_) {
            return;
        }
        if (!IsTruthy(condition)) {
            showChoice = false;
        }
        if (fault_) {
            return;
        }
    }
    std::string startText;
    std::string choiceOnlyText;
    std::vector<std::string> tags;
    auto popChoiceStringAndTags = [&](std::string& out) {
        Obj text = PopEvaluationStack();
        if (fault_) {
            return;
        }
        if (!text.Is(ObjType::String)) {
            Fail("Expected the text of a choice on the evaluation stack");
            return;
        }
        // Tags lie beneath their text and come off last first. The list is reversed once at the
        // end: tags a and b on the start text and c on the choice-only text are popped as c, b, a
        // and stored as a, b, c.
        while (!flow_.evalStack.empty() && flow_.evalStack.back().Is(ObjType::Tag)) {
            tags.emplace_back(flow_.evalStack.back().StrView());
            flow_.evalStack.pop_back();
        }
        out = text.StrView();
    };
    if (info.flags & kChoiceHasChoiceOnlyContent) {
        popChoiceStringAndTags(choiceOnlyText);
        if (fault_) {
            return;
        }
    }
    if (info.flags & kChoiceHasStartContent) {
        popChoiceStringAndTags(startText);
        if (fault_) {
            return;
        }
    }
    // A once-only choice is used up as soon as its target has been visited, by whatever route the
    // story got there.
    if (info.flags & kChoiceOnceOnly) {
        if (VisitCountForContainer(info.target) > 0) {
            showChoice = false;
        }
        if (fault_) {
            return;
        }
    }
    if (!showChoice) {
        return;
    }
    ChoiceRt choice;
    choice.targetPath = info.targetPath;
    choice.target = info.target;
    choice.sourcePath = info.sourcePath;
    choice.isInvisibleDefault = (info.flags & kChoiceIsInvisibleDefault) != 0;
    // The choice keeps its own copy of the thread, with the call stack as it is now, so that
    // picking it later resumes from here even though the live thread has moved on.
    auto forked = std::make_shared<Thread>(CurrentThread());
    forked->threadIndex = ++flow_.threadCounter;
    choice.originalThreadIndex = forked->threadIndex;
    choice.thread = std::move(forked);
    std::reverse(tags.begin(), tags.end());
    choice.tags = std::move(tags);
    std::string text = startText + choiceOnlyText;
    size_t b = text.find_first_not_of(" \t");
    size_t e = text.find_last_not_of(" \t");
    // Trims spaces and tabs at both ends. For "  Go on " b is 2 and e is 6, so five characters are
    // kept. Text made only of blanks becomes empty.
    choice.text = b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
    flow_.choices.push_back(std::move(choice));
    choicesDirty_ = true;
}

// Strings and lists are true when not empty, so the string "0" is true. Divert targets and
// variable pointers raise a fault as well as returning false, so callers must check fault_ before
// acting on the result.
bool StoryImpl::IsTruthy(const Obj& o) {
    switch (o.Type()) {
        case ObjType::Bool:
        case ObjType::Int:
            return o.IntValue() != 0;
        case ObjType::Float:
            return o.FloatValue() != 0.0;
        case ObjType::String:
            return o.Str()->size > 0;
        case ObjType::List:
            return !o.ListValue()->items.empty();
        case ObjType::DivertTarget:
            Fail("Shouldn't use a divert target (to " + o.DivertValue()->path +
                 ") as a conditional value. Did you intend a function call 'likeThis()' or a read "
                 "count check 'likeThis'? (no arrows)");
            return false;
        case ObjType::VarPointer:
            Fail("Shouldn't be checking the truthiness of a variable pointer");
            return false;
        default:
            return false;
    }
}

Pointer StoryImpl::DivertTargetPointer(const DivertRep& target) {
    if (target.failed) {
        Fail("Failed to find content at path '" + target.path +
             "', and no approximation of it was possible.");
        return {};
    }
    // The stored pointer is already the approximate one. The path is looked up again just to name
    // the replacement in the warning.
    if (target.approximate) {
        PathPointer pp = c_.PointerAtPath(target.path);
        Warning("Failed to find content at path '" + target.path +
                "', so it was approximated to: '" + pp.approximatedTo + "'.");
    }
    return target.pointer;
}

Pointer StoryImpl::PointerAtPath(std::string_view path) {
    PathPointer pp = c_.PointerAtPath(path);
    if (pp.failed) {
        Fail("Failed to find content at path '" + std::string(path) +
             "', and no approximation of it was possible.");
        return {};
    }
    if (pp.approximate) {
        Warning("Failed to find content at path '" + std::string(path) +
                "', so it was approximated to: '" + pp.approximatedTo + "'.");
    }
    return pp.pointer;
}

// Only chooses the destination by setting divertedPointer; NextContent() makes the jump. A
// condition that is false leaves it unset, and the story goes on with the next item.
void StoryImpl::PerformDivert(const DivertInfo& d) {
    if (d.isConditional) {
        Obj condition = PopEvaluationStack();
        if (fault_) {
            return;
        }
        bool truthy = IsTruthy(condition);
        if (fault_ || !truthy) {
            return;
        }
    }
    if (d.variable >= 0) {
        Obj contents = GetVariableWithName(d.variable, -1);
        if (fault_) {
            return;
        }
        std::string name(c_.Name(d.variable));
        if (contents.IsNull()) {
            Fail("Tried to divert using a target from a variable that could not be found (" + name +
                 ")");
            return;
        }
        if (!contents.Is(ObjType::DivertTarget)) {
            std::string message =
                "Tried to divert to a target from a variable, but the variable (" + name +
                ") didn't contain a divert target, it ";
            if (contents.Is(ObjType::Int) && contents.IntValue() == 0) {
                message += "was empty/null (the value 0).";
            } else {
                std::string text;
                AppendText(text, contents);
                message += "contained '" + text + "'.";
            }
            Fail(std::move(message));
            return;
        }
        flow_.divertedPointer = DivertTargetPointer(*contents.DivertValue());
        if (fault_) {
            return;
        }
    } else if (d.isExternal) {
        CallExternalFunction(d.externalName, d.externalArgs);
        // Returns before the push below, because a fallback ink function gets its frame inside the
        // call and would otherwise have two.
        return;
    } else {
        flow_.divertedPointer = d.target;
    }
    // The frame is pushed only once the target is settled, so a failed variable divert does not
    // leave an extra one on the call stack.
    if (d.pushesToStack) {
        PushCallStack(d.stackPushType, 0, static_cast<int32_t>(flow_.outputStream.size()));
    }
    if (flow_.divertedPointer.IsNull()) {
        Fail("Divert resolution failed: Divert -> " + d.targetPath);
    }
}

// True means the item was logic and has been dealt with, even if it failed. False leaves it to
// Step(), which handles plain content and choice points.
bool StoryImpl::PerformLogicAndFlowControl(const Item* item) {
    if (item == nullptr) {
        return false;
    }
    switch (item->op) {
        case Op::Divert:
            PerformDivert(c_.diverts[item->arg]);
            return true;
        case Op::Command:
            return PerformCommand(static_cast<Cmd>(item->code));
        case Op::VarAssign: {
            Obj value = PopEvaluationStack();
            if (fault_) {
                return true;
            }
            Assign(item->arg, (item->code & kAssignGlobal) != 0,
                   (item->code & kAssignNewDeclaration) != 0, std::move(value));
            return true;
        }
        case Op::VarRef: {
            Obj found = GetVariableWithName(item->arg, -1);
            if (fault_) {
                return true;
            }
            // A missing variable is not fatal: the story goes on with 0 and a warning.
            if (found.IsNull()) {
                Warning(
                    "Variable not found: '" + std::string(c_.Name(item->arg)) +
                    "'. Using default value of 0 (false). This can happen with temporary variables "
                    "if the declaration hasn't yet been hit. Globals are always given a default "
                    "value on load if a value doesn't exist in the save state.");
                found = Obj::Int(0);
            }
            PushEvaluationStack(std::move(found));
            return true;
        }
        case Op::ReadCount: {
            int32_t count = VisitCountForContainer(item->arg);
            if (!fault_) {
                PushEvaluationStack(Obj::Int(count));
            }
            return true;
        }
        case Op::Native: {
            auto op = static_cast<Native>(item->code);
            // The operand count depends on the order of the enum: from ListMin onwards operators
            // take one operand, with Intersect corrected below. A two-operand operator added after
            // ListMin needs a similar exception.
            int count = op == Native::Negate || op == Native::Not || op == Native::Floor ||
                                op == Native::Ceiling || op == Native::Int || op == Native::Float ||
                                op >= Native::ListMin
                            ? 1
                            : 2;
            if (op == Native::Intersect) {
                count = 2;
            }
            if (flow_.evalStack.size() < static_cast<size_t>(count)) {
                Fail("trying to pop too many objects");
                return true;
            }
            Obj params[2];
            for (int i = 0; i < count; ++i) {
                // Operands keep the order in which they were pushed: after 7 and then 3, params[0]
                // is 7 and params[1] is 3.
                params[i] = std::move(flow_.evalStack[flow_.evalStack.size() - count + i]);
            }
            flow_.evalStack.resize(flow_.evalStack.size() - count);
            Obj result = CallNative(op, params, count);
            if (!fault_) {
                PushEvaluationStack(std::move(result));
            }
            return true;
        }
        default:
            return false;
    }
}

// Moves to the pending divert if there is one, otherwise to the next item. When the content ends,
// it returns from a function or finished thread.
void StoryImpl::NextContent() {
    // Must be stored before the pointer changes, since VisitChangedContainersDueToDivert()
    // compares the old place with the new one.
    CurrentThread().previousPointer = CurrentPointer();
    if (!flow_.divertedPointer.IsNull()) {
        SetCurrentPointer(flow_.divertedPointer);
        flow_.divertedPointer = {};
        VisitChangedContainersDueToDivert();
        if (!CurrentPointer().IsNull()) {
            return;
        }
    }
    if (!IncrementContentPointer()) {
        bool didPop = false;
        if (CanPopType(PushPopType::Function)) {
            PushPopType type = PushPopType::Function;
            PopCallStack(&type);
            if (fault_) {
                return;
            }
            // A function that ends without returning a value still has to leave something on the
            // stack for the expression that called it.
            if (CurrentElement().inExpressionEvaluation) {
                PushEvaluationStack(Obj::Void());
            }
            didPop = true;
        } else if (CanPopThread()) {
            PopThread();
            didPop = true;
        } else {
            TryExitFunctionEvaluationFromGame();
        }
        if (didPop && !CurrentPointer().IsNull()) {
            // The frame or thread returned to still stands on the item from which the other one
            // set off. That item has been carried out, so one more move is needed.
            NextContent();
        }
    }
}

// Steps to the next item, climbing out of each container that is finished. If B has two items and
// is item 1 of A, then {B, 1} goes to {B, 2}, which is past the end, and on to {A, 2}. When no
// parent has a position to continue from, the pointer becomes null and the result is false.
bool StoryImpl::IncrementContentPointer() {
    bool successful = true;
    Pointer pointer = CurrentPointer();
    if (pointer.IsNull()) {
        return false;
    }
    ++pointer.index;
    while (static_cast<uint32_t>(pointer.index) >= c_.ContentCount(pointer.container)) {
        successful = false;
        const ContainerRec& rec = c_.Container(pointer.container);
        if (rec.parent < 0 || rec.indexInParent < 0) {
            break;
        }
        pointer = {rec.parent, rec.indexInParent + 1};
        successful = true;
    }
    if (!successful) {
        pointer = {};
    }
    SetCurrentPointer(pointer);
    return successful;
}

// Acts only if every choice is an invisible default, and then takes the first. One visible choice
// means the player has to decide.
bool StoryImpl::TryFollowDefaultInvisibleChoice() {
    const ChoiceRt* first = nullptr;
    for (const ChoiceRt& c : flow_.choices) {
        if (!c.isInvisibleDefault) {
            return false;
        }
        if (first == nullptr) {
            first = &c;
        }
    }
    if (first == nullptr) {
        return false;
    }
    // A copy is needed because ChoosePath() clears the list that first points into.
    ChoiceRt choice = *first;
    ChooseChoice(choice, false, hasSnapshot_);
    return true;
}

// Drops all current threads and resumes the one saved with the choice. The saved thread is copied,
// so giving the live one a new index when forking does not alter the choice.
void StoryImpl::ChooseChoice(const ChoiceRt& choice, bool incrementingTurnIndex, bool fork) {
    flow_.threads.clear();
    flow_.threads.push_back(*choice.thread);
    if (fork) {
        CurrentThread().threadIndex = ++flow_.threadCounter;
    }
    Pointer target =
        choice.target >= 0 ? Pointer{choice.target, -1} : PointerAtPath(choice.targetPath);
    if (fault_) {
        return;
    }
    ChoosePath(target, incrementingTurnIndex);
}

void StoryImpl::ChoosePath(Pointer p, bool incrementingTurnIndex) {
    flow_.choices.clear();
    choicesDirty_ = true;
    // Index -1 means the container as a whole. It becomes the first item, because the visit
    // counting below ignores a pointer with -1 and the target would go uncounted.
    if (!p.IsNull() && p.index == -1) {
        p.index = 0;
    }
    SetCurrentPointer(p);
    if (incrementingTurnIndex) {
        ++flow_.currentTurnIndex;
    }
    VisitChangedContainersDueToDivert();
}

// Works out the shuffled position from a seed on every call, so no shuffled order has to be
// stored. The same container, story seed and pass through the sequence give the same order.
int32_t StoryImpl::NextSequenceShuffleIndex() {
    Obj numElementsObj = PopEvaluationStack();
    if (fault_) {
        return 0;
    }
    if (!numElementsObj.Is(ObjType::Int)) {
        Fail("expected number of elements in sequence for shuffle index");
        return 0;
    }
    ContainerId seqContainer = CurrentPointer().container;
    int32_t numElements = numElementsObj.IntValue();
    Obj seqCountObj = PopEvaluationStack();
    if (fault_) {
        return 0;
    }
    if (!seqCountObj.Is(ObjType::Int) || numElements <= 0) {
        Fail("expected a sequence count and a positive number of elements for a shuffle");
        return 0;
    }
    if (numElements > 1'000'000) {
        Fail("A shuffle of " + std::to_string(numElements) + " elements is too large");
        return 0;
    }
    int32_t seqCount = seqCountObj.IntValue();
    // With 3 elements and a count of 7, this is pass 2 and position 1 within it. The loop below
    // replays the picks for positions 0 and 1 and returns the second.
    int32_t loopIndex = seqCount / numElements;
    int32_t iterationIndex = seqCount % numElements;
    // The pass number is part of the seed, so each pass gets its own order. The sum is made in 64
    // bits so that it cannot overflow a 32-bit integer.
    int64_t randomSeed =
        static_cast<int64_t>(c_.Container(seqContainer).pathCharSum) + loopIndex + flow_.storySeed;
    RandomSequence random(options_.random, randomSeed);
    std::vector<int32_t> unpicked(static_cast<size_t>(numElements));
    for (int32_t i = 0; i < numElements; ++i) {
        unpicked[i] = i;
    }
    for (int32_t i = 0; i <= iterationIndex; ++i) {
        int32_t chosen = random.Next() % static_cast<int32_t>(unpicked.size());
        int32_t chosenIndex = unpicked[chosen];
        // Removing the pick keeps an element from turning up twice in one pass. The list cannot
        // run empty, since iterationIndex is below numElements.
        unpicked.erase(unpicked.begin() + chosen);
        if (i == iterationIndex) {
            return chosenIndex;
        }
    }
    // Reached when the remainder is negative, as for a count of -1 with 3 elements, where the loop
    // does not run.
    return 0;
}

// Collects all unbound external functions into one error, naming each once however many diverts
// call it. With fallbacks allowed, an ink function of the same name directly under the root is
// enough.
void StoryImpl::ValidateExternalBindings() {
    hasValidatedExternals_ = true;
    std::vector<std::string> missing;
    for (const DivertInfo& d : c_.diverts) {
        if (!d.isExternal || externals_.count(d.externalName) != 0) {
            continue;
        }
        bool fallback = options_.allowExternalFunctionFallbacks &&
                        c_.namedChildren.count({c_.root, d.externalName}) != 0;
        if (!fallback &&
            std::find(missing.begin(), missing.end(), d.externalName) == missing.end()) {
            missing.push_back(d.externalName);
        }
    }
    if (missing.empty()) {
        return;
    }
    std::string message = "Error: Missing function binding for external";
    message += missing.size() > 1 ? "s" : "";
    message += ": '";
    for (size_t i = 0; i < missing.size(); ++i) {
        message += (i ? "', '" : "") + missing[i];
    }
    message += "' ";
    message += options_.allowExternalFunctionFallbacks ? ", and no fallback ink function found."
                                                       : " (ink fallbacks disabled)";
    AddError(std::move(message), false);
}

// A bound function runs at once and leaves its result on the evaluation stack. An unbound one may
// fall back to an ink function, which runs over the following steps like any other call.
void StoryImpl::CallExternalFunction(const std::string& name, int32_t numberOfArguments) {
    auto it = externals_.find(name);
    bool found = it != externals_.end();
    if (found && !it->second.lookaheadSafe && InStringEvaluation()) {
        Fail("External function " + name +
             " could not be called because 1) it wasn't marked as lookaheadSafe when "
             "BindExternalFunction was called and 2) the story is in the middle of string "
             "generation, either because choice text is being generated, or because you have ink "
             "like \"hello {func()}\". You can work around this by generating the result of your "
             "function into a temporary variable before the string or choice gets generated: ~ "
             "temp x = " +
             name + "()");
        return;
    }
    // The call is put off, not lost. ContinueSingleStep() sees the flag and rewinds to the
    // newline, and the call is met again when the next line is run, this time without a snapshot.
    if (found && !it->second.lookaheadSafe && hasSnapshot_) {
        sawLookaheadUnsafeFunctionAfterNewline_ = true;
        return;
    }
    if (!found) {
        if (!options_.allowExternalFunctionFallbacks) {
            Fail("Trying to call EXTERNAL function '" + name +
                 "' which has not been bound (and ink fallbacks disabled).");
            return;
        }
        auto fallback = c_.namedChildren.find({c_.root, name});
        if (fallback == c_.namedChildren.end()) {
            Fail("Trying to call EXTERNAL function '" + name +
                 "' which has not been bound, and fallback ink function could not be found.");
            return;
        }
        // The arguments stay on the evaluation stack, where the ink function will take them
        // itself.
        PushCallStack(PushPopType::Function, 0, static_cast<int32_t>(flow_.outputStream.size()));
        flow_.divertedPointer = Pointer::StartOf(fallback->second);
        return;
    }
    if (numberOfArguments < 0 || flow_.evalStack.size() < static_cast<size_t>(numberOfArguments)) {
        Fail("trying to pop too many objects");
        return;
    }
    std::vector<VariableValue> args;
    args.reserve(static_cast<size_t>(numberOfArguments));
    size_t base = flow_.evalStack.size() - static_cast<size_t>(numberOfArguments);
    for (size_t i = base; i < flow_.evalStack.size(); ++i) {
        const Obj& arg = flow_.evalStack[i];
        if (!arg.IsValue()) {
            Fail("External function " + name + " was passed something that is not a value");
            return;
        }
        args.push_back(ToPublic(arg));
    }
    // The arguments have been converted by now, so they are removed before the call and the result
    // takes their place.
    flow_.evalStack.resize(base);
    ExternalResult result = it->second.function(args);
    if (std::holds_alternative<std::monostate>(result)) {
        PushEvaluationStack(Obj::Void());
        return;
    }
    VariableValue value = std::visit(
        [](auto&& v) -> VariableValue {
            // The empty result was handled above. This branch exists because std::visit must
            // compile for every alternative, and VariableValue is built from the others.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
                return 0;
            } else {
                return v;
            }
        },
        result);
    Result<Obj> converted = FromPublic(value);
    if (!converted) {
        Fail("Could not create ink value from returned object: " + converted.Message());
        return;
    }
    PushEvaluationStack(std::move(converted).Value());
}

// Stands in for throwing: callers must check fault_ and return. The first message is kept, since
// later ones tend to follow from the same cause.
void StoryImpl::Fail(std::string message) {
    if (!fault_) {
        fault_ = true;
        faultMessage_ = std::move(message);
    }
}

void StoryImpl::Warning(std::string message) {
    AddError(std::move(message), true);
}

// Needs a pointer that is not null, because it looks up the container's path; AddError() checks
// this first.
std::string StoryImpl::PointerText(Pointer p) const {
    return "Ink Pointer -> " + c_.Container(p.container).path + " -- index " +
           std::to_string(p.index);
}

void StoryImpl::AddError(std::string message, bool isWarning) {
    const char* kind = isWarning ? "WARNING" : "ERROR";
    // The position is read before ForceEnd() runs, so the message names the place where the error
    // arose.
    Pointer p = CurrentPointer();
    std::string full = std::string("RUNTIME ") + kind + ": ";
    if (!p.IsNull()) {
        full += "(" + PointerText(p) + "): ";
    }
    full += message;
    (isWarning ? flow_.warnings : flow_.errors).push_back(std::move(full));
    // An error stops the story, while a warning is only recorded and lets it go on.
    if (!isWarning) {
        ForceEnd();
    }
}

}  // namespace engine::ink
