#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Lists.h"
#include "Object.h"
#include "StoryContent.h"
#include "engine/ink/Story.h"

namespace engine::ink {

namespace detail {

struct TempVar {
    NameId name;
    Obj value;
};

struct Element {
    PushPopType type = PushPopType::Tunnel;
    Pointer currentPointer;
    bool inExpressionEvaluation = false;
    std::vector<TempVar> temps;
    int32_t evaluationStackHeightWhenPushed = 0;
    int32_t functionStartInOutputStream = 0;
};

struct Thread {
    std::vector<Element> callstack;
    int32_t threadIndex = 0;
    Pointer previousPointer;
};

struct ChoiceRt {
    std::string text;
    int32_t index = 0;
    std::shared_ptr<const Thread> thread;  // the thread as it was when the choice appeared
    std::string sourcePath;
    std::string targetPath;
    ContainerId target = -1;
    bool isInvisibleDefault = false;
    std::vector<std::string> tags;
    int32_t originalThreadIndex = 0;
};

/// Everything the look-ahead past a line end may change and must be able to undo, except
/// the counters and globals, which are undone through a log (they can be large).
struct FlowState {
    std::vector<Thread> threads;
    int32_t threadCounter = 0;
    std::vector<Obj> outputStream;
    std::vector<ChoiceRt> choices;
    std::vector<Obj> evalStack;
    Pointer divertedPointer;
    int32_t currentTurnIndex = -1;
    int32_t storySeed = 0;
    int32_t previousRandom = 0;
    bool didSafeExit = false;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

/// Counters and globals: changed in place, with old values logged while a look-ahead runs.
struct Counters {
    std::vector<Obj> globals;  // by name id; Null = not a global
    std::vector<int32_t> visits;
    std::vector<int32_t> turns;  // kNoTurn = never
};

constexpr int32_t kNoTurn = INT32_MIN;

struct UndoEntry {
    enum Kind : uint8_t { Global, Visit, Turn } kind;
    int32_t slot;
    int32_t oldInt;
    Obj oldGlobal;
};

/// Collapses runs of spaces and tabs to one space and drops them at line starts and ends.
void CleanOutputWhitespace(std::string_view str, std::string& out);
/// True when CleanOutputWhitespace() would leave the text as it is.
bool IsCleanWhitespace(std::string_view str);

struct External {
    ExternalFunction function;
    bool lookaheadSafe = false;
};

}  // namespace detail

class StoryImpl {
public:
    StoryImpl(std::shared_ptr<const StoryContent> content, StoryOptions options);

    // Public operations (Story forwards to these).
    bool CanContinue() const;
    const std::string& Continue();
    const std::string& CurrentText();
    const std::vector<std::string>& CurrentTags();
    const std::vector<Choice>& CurrentChoices();
    Status ChooseChoiceIndex(int index);
    Status ChoosePathString(std::string_view path, bool resetCallstack);
    Result<VariableValue> GetVariable(std::string_view name) const;
    Status SetVariable(std::string_view name, const VariableValue& value);
    std::vector<std::string> GlobalVariableNames() const;
    Result<int> VisitCountAtPathString(std::string_view path) const;
    Result<std::vector<std::string>> TagsAtStartOf(std::string_view path) const;
    std::string StateToJson() const;
    Status LoadStateJson(std::string_view json);
    void ResetState();
    void SetStorySeed(int seed);
    int StorySeed() const { return flow_.storySeed; }
    void ResetErrors();
    Status Bind(std::string_view name, ExternalFunction f, bool lookaheadSafe);
    Status Unbind(std::string_view name);
    const std::vector<std::string>& Errors() const { return flow_.errors; }
    const std::vector<std::string>& Warnings() const { return flow_.warnings; }

    std::shared_ptr<const StoryContent> contentPtr;

private:
    using Obj = detail::Obj;
    using Pointer = detail::Pointer;
    using ContainerId = detail::ContainerId;
    using NameId = detail::NameId;

    /// What a pointer resolves to: a non-container element, or a container (itself or a
    /// nested one), or nothing.
    struct Resolved {
        const detail::Item* item = nullptr;
        ContainerId container = -1;
        bool IsNull() const { return item == nullptr && container < 0; }
    };
    Resolved ResolvePointer(Pointer p) const;
    detail::ObjRef ResolveRef(Pointer p) const;
    detail::ObjRef ParentOf(detail::ObjRef o) const;

    // Continue and stepping (Step.cpp).
    void ContinueInternal();
    bool ContinueSingleStep();
    void Step();
    void VisitContainer(ContainerId c, bool atStart);
    void VisitChangedContainersDueToDivert();
    bool PerformLogicAndFlowControl(const detail::Item* item);
    bool PerformCommand(detail::Cmd cmd);
    void PerformDivert(const detail::DivertInfo& d);
    void NextContent();
    bool IncrementContentPointer();
    bool TryFollowDefaultInvisibleChoice();
    void ProcessChoice(const detail::ChoiceInfo& info);
    int32_t NextSequenceShuffleIndex();
    void CallExternalFunction(const std::string& name, int32_t numberOfArguments);
    void ChoosePath(Pointer p, bool incrementingTurnIndex);
    void ChooseChoice(const detail::ChoiceRt& choice, bool incrementingTurnIndex, bool fork);
    Pointer DivertTargetPointer(const detail::DivertRep& target);
    void ValidateExternalBindings();
    Pointer PointerAtPath(std::string_view path);
    bool IsTruthy(const Obj& o);
    void PopCallStack(detail::PushPopType* type);
    bool TryExitFunctionEvaluationFromGame();
    void ForceEnd();
    void ResetGlobals();

    // Snapshots for the look-ahead past a line end.
    void StateSnapshot();
    void RestoreStateSnapshot();
    void DiscardSnapshot();
    int CalculateNewlineOutputStateChange();
    int CompareWithSnapshot();

    // Errors: Fail() stops the current step; Warning() is only recorded.
    void Fail(std::string message);
    void Warning(std::string message);
    void AddError(std::string message, bool isWarning);
    std::string PointerText(Pointer p) const;

    // Call stack (State.cpp).
    detail::Thread& CurrentThread() { return flow_.threads.back(); }
    const detail::Thread& CurrentThread() const { return flow_.threads.back(); }
    std::vector<detail::Element>& Callstack() { return flow_.threads.back().callstack; }
    detail::Element& CurrentElement() { return flow_.threads.back().callstack.back(); }
    const detail::Element& CurrentElement() const { return flow_.threads.back().callstack.back(); }
    int CurrentElementIndex() const {
        return static_cast<int>(flow_.threads.back().callstack.size()) - 1;
    }
    Pointer CurrentPointer() const { return CurrentElement().currentPointer; }
    void SetCurrentPointer(Pointer p) { CurrentElement().currentPointer = p; }
    bool CanPop() const { return flow_.threads.back().callstack.size() > 1; }
    bool CanPopType(detail::PushPopType t) const { return CanPop() && CurrentElement().type == t; }
    bool CanPopThread() const;
    bool ElementIsEvaluateFromGame() const {
        return CurrentElement().type == detail::PushPopType::FunctionEvaluationFromGame;
    }
    void PushThread();
    void PopThread();
    void PushCallStack(detail::PushPopType type, int32_t evalHeight, int32_t outputLength);
    void ResetCallStack();
    int ContextForVariableNamed(NameId name) const;

    // Variables (State.cpp).
    Obj GetVariableWithName(NameId name, int contextIndex);
    const Obj* GetRawVariableWithName(NameId name, int contextIndex);
    bool GlobalVariableExists(NameId name) const;
    void Assign(NameId name, bool isGlobal, bool isNewDeclaration, Obj value);
    void SetGlobal(NameId name, Obj value);
    void SetTemporaryVariable(NameId name, Obj value, bool declareNew, int contextIndex);
    Obj ResolveVariablePointer(const Obj& pointer);
    void RetainListOriginsForAssignment(const Obj& oldValue, Obj& newValue) const;
    int32_t VisitCountForContainer(ContainerId c);
    void IncrementVisitCountForContainer(ContainerId c);
    void RecordTurnIndexVisitToContainer(ContainerId c);
    int32_t TurnsSinceForContainer(ContainerId c);

    // Evaluation stack and output stream (Output.cpp).
    void PushEvaluationStack(Obj o);
    Obj PopEvaluationStack();
    const Obj& PeekEvaluationStack();
    void PushToOutputStream(const Obj& o);
    void PushToOutputStreamIndividual(const Obj& o);
    void TrimNewlinesFromOutputStream();
    void RemoveExistingGlue();
    void TrimWhitespaceFromFunctionEnd();
    bool OutputStreamEndsInNewline() const;
    bool OutputStreamContainsContent() const;
    bool InStringEvaluation() const;
    void PopFromOutputStream(size_t count);
    void ResetOutput();
    void OutputStreamDirty() {
        textDirty_ = tagsDirty_ = true;
        ++streamVersion_;
    }
    /// Notes that items from `index` on were removed, for the look-ahead comparison.
    void StreamChangedFrom(size_t index) {
        if (index < snapshotStreamSize_) {
            snapshotPrefixIntact_ = false;
        }
    }
    void BuildCurrentText(const std::vector<Obj>& stream, std::string& out) const;
    void BuildCurrentTags(const std::vector<Obj>& stream, std::vector<std::string>& out) const;
    size_t CountTags(const std::vector<Obj>& stream) const;

    // Values (Values.cpp).
    void AppendText(std::string& out, const Obj& o) const;
    Obj CallNative(detail::Native op, Obj* params, int count);
    Obj CallBinaryListOperation(detail::Native op, const Obj& a, const Obj& b);
    Obj CastTo(const Obj& o, detail::ObjType type);
    Obj JsArithmetic(detail::Native op, const Obj& a, const Obj& b, bool isFloat);
    VariableValue ToPublic(const Obj& o) const;
    Result<Obj> FromPublic(const VariableValue& v) const;

    // Saved state (StateJson.cpp).
    void WriteObj(std::string& out, const Obj& o) const;
    void WriteThread(std::string& out, const detail::Thread& t) const;

    friend struct StateLoader;

    const StoryContent& c_;
    StoryOptions options_;
    detail::ListOps lists_;
    detail::FlowState flow_;
    detail::FlowState snapshot_;
    detail::Counters counters_;
    std::vector<Obj> defaultGlobals_;
    std::vector<detail::UndoEntry> undo_;
    bool hasSnapshot_ = false;
    bool sawLookaheadUnsafeFunctionAfterNewline_ = false;
    int recursiveContinueCount_ = 0;
    bool fault_ = false;
    std::string faultMessage_;
    std::unordered_map<std::string, detail::External> externals_;
    bool hasValidatedExternals_ = false;

    // Caches of what the game reads.
    bool textDirty_ = true;
    bool tagsDirty_ = true;
    std::string currentText_;
    mutable std::string scratch_;
    std::vector<std::string> currentTags_;
    std::string snapshotText_;
    size_t snapshotTagCount_ = 0;
    // The output stream as of the snapshot is still the head of the current one: the
    // look-ahead then only needs to look at what was appended.
    size_t snapshotStreamSize_ = 0;
    bool snapshotPrefixIntact_ = false;
    // Answers about the output stream, kept until it changes (most steps leave it alone).
    uint64_t streamVersion_ = 1;
    mutable uint64_t endsInNewlineVersion_ = 0;
    mutable bool endsInNewline_ = false;
    mutable uint64_t inStringVersion_ = 0;
    mutable bool inString_ = false;
    uint64_t changeVersion_ = 0;
    int change_ = 0;
    std::vector<Choice> publicChoices_;
    bool choicesDirty_ = true;
    std::vector<std::string> noErrors_;
};

}  // namespace engine::ink
