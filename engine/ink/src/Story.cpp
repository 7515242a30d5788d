/*
 * Runs a loaded story: it produces text step by step, offers choices, jumps to paths and gives
 * access to global variables. Story owns a StoryImpl and forwards to it; StoryImpl combines shared
 * read-only content with its own flow state and with counters indexed by ids from that content.
 * The usual loop is Continue while CanContinue holds, then CurrentChoices, then ChooseChoiceIndex
 * and back to Continue. Construction already runs the global declarations, so variables can be
 * read before the first Continue. Bad arguments come back as Status or Result, while entries in
 * flow_.errors block progress until ResetErrors or ResetState.
 */
#include "engine/ink/Story.h"

#include <chrono>

#include "Random.h"
#include "StoryImpl.h"

namespace engine::ink {

using namespace detail;

// Dereferences contentPtr for c_, so content must be non-null (Story::FromContent checks this) and
// contentPtr must be initialised before c_ and lists_.
StoryImpl::StoryImpl(std::shared_ptr<const StoryContent> content, StoryOptions options)
    : contentPtr(std::move(content)), c_(*contentPtr), options_(options), lists_(c_) {
    ResetState();
}

// Bound external functions survive a reset, since externals_ is not touched here.
void StoryImpl::ResetState() {
    flow_ = FlowState{};
    snapshot_ = FlowState{};
    hasSnapshot_ = false;
    undo_.clear();
    fault_ = false;
    faultMessage_.clear();
    ResetCallStack();
    // Sized by the name table so that a NameId indexes it directly; a null entry means that no
    // global of that name has a value.
    counters_.globals.assign(c_.names.size(), Obj());
    // Visits and turns are indexed by the slot that loading gave to each container that tracks
    // either of them.
    counters_.visits.assign(static_cast<size_t>(c_.slotCount), 0);
    counters_.turns.assign(static_cast<size_t>(c_.slotCount), kNoTurn);
    defaultGlobals_.clear();
    flow_.currentTurnIndex = -1;
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count() %
                  1000;
    // The clock contributes only its milliseconds within the second (0 to 999), and the remainder
    // keeps the seed below 100.
    flow_.storySeed = FirstRandom(options_.random, millis) % 100;
    flow_.previousRandom = 0;
    OutputStreamDirty();
    choicesDirty_ = true;
    // Must come last: it runs story content, which needs the fresh call stack, counters and seed
    // set up above.
    ResetGlobals();
}

// Runs the "global decl" container once and then puts the pointer back, so the story still begins
// where it would have without the detour.
void StoryImpl::ResetGlobals() {
    if (c_.globalDecl >= 0) {
        Pointer original = CurrentPointer();
        ChoosePath({c_.globalDecl, -1}, false);
        ContinueInternal();
        SetCurrentPointer(original);
    }
    // From here on a non-null entry in this copy is the test for "declared", used by SetVariable
    // and GlobalVariableNames.
    defaultGlobals_ = counters_.globals;
    OutputStreamDirty();
}

bool StoryImpl::CanContinue() const {
    // A recorded error stops the story even if content remains; clearing it through ResetErrors
    // lets the story go on from the same pointer.
    return !CurrentElement().currentPointer.IsNull() && flow_.errors.empty();
}

const std::string& StoryImpl::Continue() {
    static const std::string kEmpty;
    // Done before the CanContinue test, so an error recorded by the validation already stops this
    // call.
    if (!hasValidatedExternals_) {
        ValidateExternalBindings();
    }
    if (!CanContinue()) {
        // With errors present the caller already has an explanation, so the warning is kept for
        // plain misuse.
        if (flow_.errors.empty()) {
            Warning("Can't continue - should check CanContinue() before calling Continue()");
        }
        return kEmpty;
    }
    ContinueInternal();
    return CurrentText();
}

// Gives an empty list while text is still pending. Otherwise publicChoices_ is rebuilt only when
// choicesDirty_ is set, so code that changes flow_.choices must set that flag.
const std::vector<Choice>& StoryImpl::CurrentChoices() {
    static const std::vector<Choice> kNone;
    if (CanContinue()) {
        return kNone;
    }
    if (choicesDirty_) {
        publicChoices_.clear();
        for (ChoiceRt& c : flow_.choices) {
            if (c.isInvisibleDefault) {
                continue;
            }
            // Numbers count visible choices only: for A, an invisible default, then B, A gets 0
            // and B gets 1.
            c.index = static_cast<int32_t>(publicChoices_.size());
            publicChoices_.push_back({c.index, c.text, c.tags});
        }
        choicesDirty_ = false;
    }
    return publicChoices_;
}

Status StoryImpl::ChooseChoiceIndex(int index) {
    const std::vector<Choice>& visible = CurrentChoices();
    if (index < 0 || static_cast<size_t>(index) >= visible.size()) {
        return Status::Error("Choice index " + std::to_string(index) +
                             " is out of range (there are " + std::to_string(visible.size()) +
                             " choices)");
    }
    // Walks the full list again, counting visible entries. With A, an invisible default and B,
    // index 1 passes A (seen becomes 1), skips the default without counting it and stops at B. The
    // range check above ensures a match as long as publicChoices_ mirrors flow_.choices.
    const ChoiceRt* chosen = nullptr;
    int seen = 0;
    for (const ChoiceRt& c : flow_.choices) {
        if (!c.isInvisibleDefault && seen++ == index) {
            chosen = &c;
            break;
        }
    }
    // A copy keeps the argument valid even if flow_.choices changes during the call.
    ChoiceRt copy = *chosen;
    ChooseChoice(copy, true, false);
    // A fault raised while choosing is handed to the caller once and cleared, so it does not
    // resurface in a later call.
    if (fault_) {
        fault_ = false;
        return Status::Error(std::move(faultMessage_));
    }
    return {};
}

// The path is resolved before anything is changed, so an unknown path leaves the running story as
// it was. An approximate match is accepted with a warning.
Status StoryImpl::ChoosePathString(std::string_view path, bool resetCallstack) {
    if (path.empty()) {
        return Status::Error("ChoosePathString needs a path");
    }
    PathPointer target = c_.PointerAtPath(path);
    if (target.failed || target.pointer.IsNull()) {
        return Status::Error("Failed to find content at path '" + std::string(path) +
                             "', and no approximation of it was possible.");
    }
    if (resetCallstack) {
        ForceEnd();
    } else if (CurrentElement().type == PushPopType::Function) {
        return Status::Error("Story was running a function when you called ChoosePathString(" +
                             std::string(path) + ") - this is almost certainly not what you want!");
    }
    if (target.approximate) {
        Warning("Failed to find content at path '" + std::string(path) +
                "', so it was approximated to: '" + target.approximatedTo + "'.");
    }
    ChoosePath(target.pointer, true);
    OutputStreamDirty();
    return {};
}

// Prefers the current value and falls back to the declared default. The name table also holds
// temporaries and other names, so a known id alone does not prove that a global exists.
Result<VariableValue> StoryImpl::GetVariable(std::string_view name) const {
    NameId id = c_.FindName(name);
    if (id >= 0 && static_cast<size_t>(id) < counters_.globals.size()) {
        if (!counters_.globals[id].IsNull()) {
            return ToPublic(counters_.globals[id]);
        }
        if (static_cast<size_t>(id) < defaultGlobals_.size() && !defaultGlobals_[id].IsNull()) {
            return ToPublic(defaultGlobals_[id]);
        }
    }
    return Status::Error("Variable '" + std::string(name) + "' does not exist in the story");
}

Status StoryImpl::SetVariable(std::string_view name, const VariableValue& value) {
    NameId id = c_.FindName(name);
    // Tests the defaults rather than the current values, so only variables set by the global
    // declarations can be assigned from outside.
    if (id < 0 || static_cast<size_t>(id) >= defaultGlobals_.size() ||
        defaultGlobals_[id].IsNull()) {
        return Status::Error("Cannot assign to a variable (" + std::string(name) +
                             ") that hasn't been declared in the story");
    }
    Result<Obj> converted = FromPublic(value);
    if (!converted) {
        return converted.ToStatus();
    }
    SetGlobal(id, std::move(converted).Value());
    return {};
}

std::vector<std::string> StoryImpl::GlobalVariableNames() const {
    std::vector<std::string> names;
    if (c_.globalDecl < 0) {
        return names;
    }
    // Declaration order: the order of the assignments in the global declarations.
    for (uint32_t i = 0; i < c_.ContentCount(c_.globalDecl); ++i) {
        const Item& item = c_.ItemAt(c_.globalDecl, static_cast<int32_t>(i));
        if (item.op == Op::VarAssign && (item.code & kAssignGlobal) &&
            static_cast<size_t>(item.arg) < defaultGlobals_.size() &&
            !defaultGlobals_[item.arg].IsNull()) {
            std::string n(c_.Name(item.arg));
            // A variable assigned more than once in the declarations is listed once, at its first
            // position.
            if (std::find(names.begin(), names.end(), n) == names.end()) {
                names.push_back(std::move(n));
            }
        }
    }
    return names;
}

Result<int> StoryImpl::VisitCountAtPathString(std::string_view path) const {
    SearchResult r = c_.ResolveFromRoot(path);
    if (r.approximate || r.AsContainer() < 0) {
        return Status::Error("Content at path not found: " + std::string(path));
    }
    const ContainerRec& rec = c_.Container(r.AsContainer());
    // A container has a slot only if it tracks visits or turns, so the flag is tested before
    // indexing; an untracked container reports 0.
    return rec.visits ? counters_.visits[rec.slot] : 0;
}

// Collects leading tags without running the story. An empty path resolves to the root container,
// which is how GlobalTags uses it.
Result<std::vector<std::string>> StoryImpl::TagsAtStartOf(std::string_view path) const {
    SearchResult r = c_.ResolveFromRoot(path);
    ContainerId container = r.AsContainer();
    if (container < 0) {
        return Status::Error("Content at path not found: " + std::string(path));
    }
    // Content often starts inside nested containers, so this descends through first children until
    // the first item is not a container.
    while (c_.ContentCount(container) > 0 && c_.ItemAt(container, 0).op == Op::Container) {
        container = c_.ItemAt(container, 0).arg;
    }
    std::vector<std::string> tags;
    bool inTag = false;
    // Accepts text between BeginTag and EndTag as well as ready-made Tag objects. BeginTag,
    // "author", EndTag, "Hello" gives one tag, "author": the text after EndTag is ordinary content
    // and ends the scan.
    for (uint32_t i = 0; i < c_.ContentCount(container); ++i) {
        const Item& item = c_.ItemAt(container, static_cast<int32_t>(i));
        if (item.op == Op::Command) {
            auto cmd = static_cast<Cmd>(item.code);
            if (cmd == Cmd::BeginTag) {
                inTag = true;
            } else if (cmd == Cmd::EndTag) {
                inTag = false;
            }
        } else if (inTag) {
            if (item.op != Op::Push || !item.obj.Is(ObjType::String)) {
                return Status::Error(
                    "Tag contained non-text content. Only plain text is allowed when using "
                    "globalTags or TagsAtContentPath. If you want to evaluate dynamic content, you "
                    "need to use story.Continue().");
            }
            tags.emplace_back(item.obj.StrView());
        } else if (item.op == Op::Push && item.obj.Is(ObjType::Tag)) {
            tags.emplace_back(item.obj.StrView());
        } else {
            break;
        }
    }
    return tags;
}

void StoryImpl::SetStorySeed(int seed) {
    flow_.storySeed = seed;
    // Drops the trace of earlier draws, so the new seed starts from the same state as after
    // ResetState.
    flow_.previousRandom = 0;
}

void StoryImpl::ResetErrors() {
    flow_.errors.clear();
    flow_.warnings.clear();
}

Status StoryImpl::Bind(std::string_view name, ExternalFunction f, bool lookaheadSafe) {
    if (!f) {
        return Status::Error("Can't bind a null function");
    }
    // An existing binding is left as it is and reported as an error; replacing one takes an Unbind
    // first.
    auto [it, inserted] = externals_.try_emplace(std::string(name));
    if (!inserted) {
        return Status::Error("Function '" + std::string(name) + "' has already been bound.");
    }
    it->second = {std::move(f), lookaheadSafe};
    return {};
}

Status StoryImpl::Unbind(std::string_view name) {
    if (externals_.erase(std::string(name)) == 0) {
        return Status::Error("Function '" + std::string(name) + "' has not been bound.");
    }
    return {};
}

// --- Story: the public face -------------------------------------------------------------

Result<std::shared_ptr<const StoryContent>> Story::LoadContent(std::string_view json) {
    return StoryContent::Load(json);
}

Result<Story> Story::FromJson(std::string_view json, StoryOptions options) {
    auto content = StoryContent::Load(json);
    if (!content) {
        return content.ToStatus();
    }
    return FromContent(std::move(content).Value(), options);
}

// The content is const and shared, so several stories can run from one loaded copy, each with its
// own state.
Result<Story> Story::FromContent(std::shared_ptr<const StoryContent> content,
                                 StoryOptions options) {
    if (!content) {
        return Status::Error("No story content");
    }
    return Story(std::make_unique<StoryImpl>(std::move(content), options));
}

Story::Story(std::unique_ptr<StoryImpl> impl) : impl_(std::move(impl)) {}
// Defaulted here, where StoryImpl is a complete type, as unique_ptr needs for deletion. A
// moved-from Story has a null impl_ and may only be destroyed or assigned to.
Story::Story(Story&&) noexcept = default;
Story& Story::operator=(Story&&) noexcept = default;
Story::~Story() = default;

const std::shared_ptr<const StoryContent>& Story::Content() const {
    return impl_->contentPtr;
}
bool Story::CanContinue() const {
    return impl_->CanContinue();
}
const std::string& Story::Continue() {
    return impl_->Continue();
}

// Joins text until the story reaches a choice, its end or an error; the caller tells these apart
// through CurrentChoices and HasError.
std::string Story::ContinueMaximally() {
    std::string text;
    while (impl_->CanContinue()) {
        text += impl_->Continue();
    }
    return text;
}

const std::string& Story::CurrentText() {
    return impl_->CurrentText();
}
const std::vector<std::string>& Story::CurrentTags() {
    return impl_->CurrentTags();
}
const std::vector<Choice>& Story::CurrentChoices() {
    return impl_->CurrentChoices();
}
Status Story::ChooseChoiceIndex(int index) {
    return impl_->ChooseChoiceIndex(index);
}
Status Story::ChoosePathString(std::string_view path, bool resetCallstack) {
    return impl_->ChoosePathString(path, resetCallstack);
}
Result<VariableValue> Story::GetVariable(std::string_view name) const {
    return impl_->GetVariable(name);
}
Status Story::SetVariable(std::string_view name, const VariableValue& value) {
    return impl_->SetVariable(name, value);
}
std::vector<std::string> Story::GlobalVariableNames() const {
    return impl_->GlobalVariableNames();
}
Result<int> Story::VisitCountAtPathString(std::string_view path) const {
    return impl_->VisitCountAtPathString(path);
}
std::vector<std::string> Story::GlobalTags() const {
    auto tags = impl_->TagsAtStartOf("");
    // A lookup error, such as non-text content in a tag, is reduced to an empty list here;
    // TagsForContentAtPath reports it.
    return tags ? std::move(tags).Value() : std::vector<std::string>{};
}
Result<std::vector<std::string>> Story::TagsForContentAtPath(std::string_view path) const {
    return impl_->TagsAtStartOf(path);
}
std::string Story::StateToJson() const {
    return impl_->StateToJson();
}
Status Story::LoadStateJson(std::string_view json) {
    return impl_->LoadStateJson(json);
}
void Story::ResetState() {
    impl_->ResetState();
}
int Story::StorySeed() const {
    return impl_->StorySeed();
}
void Story::SetStorySeed(int seed) {
    impl_->SetStorySeed(seed);
}
const std::vector<std::string>& Story::CurrentErrors() const {
    return impl_->Errors();
}
const std::vector<std::string>& Story::CurrentWarnings() const {
    return impl_->Warnings();
}
bool Story::HasError() const {
    return !impl_->Errors().empty();
}
bool Story::HasWarning() const {
    return !impl_->Warnings().empty();
}
void Story::ResetErrors() {
    impl_->ResetErrors();
}
Status Story::BindExternalFunction(std::string_view name, ExternalFunction function,
                                   bool lookaheadSafe) {
    return impl_->Bind(name, std::move(function), lookaheadSafe);
}
Status Story::UnbindExternalFunction(std::string_view name) {
    return impl_->Unbind(name);
}

}  // namespace engine::ink
