// Control commands of compiled ink ("ev", "out", "str", "->->", "rnd", ...).
#include <algorithm>

#include "Random.h"
#include "StoryImpl.h"

namespace engine::ink {

using namespace detail;

// Runs one control command against the current flow. The result is true on every path, failures
// included, so it says nothing about success; errors go through Fail, and the cases test fault_
// after popping so that a bad operand is never used. Operands come off the evaluation stack in the
// reverse of the order they were pushed.
bool StoryImpl::PerformCommand(Cmd cmd) {
    // Only EvalStart and EvalEnd use this reference. Later cases call CurrentElement() again,
    // since the call stack may have changed by then.
    Element& element = CurrentElement();
    switch (cmd) {
        case Cmd::EvalStart:
            // The mode is a flag on the call stack element, not a counter, so a second start
            // before the matching end is an error instead of a deeper level.
            if (element.inExpressionEvaluation) {
                Fail("Already in expression evaluation?");
                break;
            }
            element.inExpressionEvaluation = true;
            break;
        case Cmd::EvalEnd:
            if (!element.inExpressionEvaluation) {
                Fail("Not in expression evaluation mode");
                break;
            }
            element.inExpressionEvaluation = false;
            break;
        case Cmd::EvalOutput:
            // An empty stack prints nothing and is no error, and so does Void, which a function
            // without a result leaves behind. Other values are turned into text here, so the
            // output stream receives a string even for a number.
            if (!flow_.evalStack.empty()) {
                Obj output = PopEvaluationStack();
                if (!output.Is(ObjType::Void)) {
                    std::string text;
                    AppendText(text, output);
                    PushToOutputStream(Obj::String(text));
                }
            }
            break;
        case Cmd::NoOp:
        case Cmd::StartThread:  // handled after the pointer moves on
            break;
        case Cmd::Duplicate: {
            Obj top = PeekEvaluationStack();
            // The copy is pushed only if there was a top value to read, so a failed peek adds
            // nothing to the stack.
            if (!fault_) {
                PushEvaluationStack(std::move(top));
            }
            break;
        }
        case Cmd::PopEvaluatedValue:
            PopEvaluationStack();
            break;
        case Cmd::PopFunction:
        case Cmd::PopTunnel: {
            PushPopType popType =
                cmd == Cmd::PopFunction ? PushPopType::Function : PushPopType::Tunnel;
            // Stays empty unless a tunnel return names a new destination. Each ->-> takes one
            // value off the stack: Void for the plain form, a divert target for `->-> knot`. A
            // function return pops nothing here, so its result stays on the stack for the code
            // that called it.
            Obj overrideTarget;
            if (popType == PushPopType::Tunnel) {
                Obj popped = PopEvaluationStack();
                if (fault_) {
                    break;
                }
                if (popped.Is(ObjType::DivertTarget)) {
                    overrideTarget = std::move(popped);
                } else if (!popped.Is(ObjType::Void)) {
                    Fail("Expected void if ->-> doesn't override target");
                    break;
                }
            }
            // Asked before the type check, because that check accepts only Function or Tunnel
            // elements. When this returns true the command is finished and the ordinary pop below
            // must not run as well.
            if (TryExitFunctionEvaluationFromGame()) {
                break;
            }
            // The return statement must match the element it leaves. A `~ return` met inside a
            // tunnel, for example, reports "Found function return statement (~ return), when
            // expected tunnel onwards statement (->->)". With nothing left to pop, the expected
            // part reads "end of flow" instead.
            if (CurrentElement().type != popType || !CanPop()) {
                auto name = [](PushPopType t) -> std::string {
                    switch (t) {
                        case PushPopType::Function:
                            return "function return statement (~ return)";
                        case PushPopType::Tunnel:
                            return "tunnel onwards statement (->->)";
                        default:
                            return "function evaluation from the game";
                    }
                };
                std::string expected =
                    CanPop() ? name(CurrentElement().type) : "end of flow (-> END or choice)";
                Fail("Found " + name(popType) + ", when expected " + expected);
                break;
            }
            PopCallStack(nullptr);
            // The override is applied after the tunnel's element has been popped, and only if that
            // pop succeeded.
            if (!fault_ && overrideTarget.Is(ObjType::DivertTarget)) {
                flow_.divertedPointer = DivertTargetPointer(*overrideTarget.DivertValue());
            }
            break;
        }
        case Cmd::BeginString:
            // This marker in the output stream records where the string starts. EndString later
            // walks back to it and takes out whatever was written in between.
            PushToOutputStream(Obj::Command(cmd));
            if (!CurrentElement().inExpressionEvaluation) {
                Fail("Expected to be in an expression when evaluating a string");
                break;
            }
            // Turned off so that the content of the string is written to the output stream like
            // ordinary text; EndString turns it on again.
            CurrentElement().inExpressionEvaluation = false;
            break;
        case Cmd::BeginTag:
            PushToOutputStream(Obj::Command(cmd));
            break;
        case Cmd::EndTag: {
            // Outside a string the two tag markers simply stay in the output stream around the
            // tag's text. Only inside a string is the tag assembled at once.
            if (!InStringEvaluation()) {
                PushToOutputStream(Obj::Command(cmd));
                break;
            }
            // A tag inside choice text: becomes a Tag on the evaluation stack, picked up
            // with the choice's strings.
            std::vector<Obj>& stream = flow_.outputStream;
            size_t consumed = 0;
            std::string text;
            std::vector<const Obj*> parts;
            // Walks from the newest entry back to BeginTag. Any other command on the way is an
            // error, and the function then returns before anything is removed from the stream.
            for (size_t k = stream.size(); k-- > 0;) {
                const Obj& x = stream[k];
                // Counted before the marker test, so BeginTag itself is removed together with the
                // text that follows it.
                ++consumed;
                if (x.Is(ObjType::Command)) {
                    if (!x.IsCommand(Cmd::BeginTag)) {
                        Fail("Unexpected ControlCommand while extracting tag from choice");
                        return true;
                    }
                    break;
                }
                if (x.Is(ObjType::String)) {
                    parts.push_back(&x);
                }
            }
            // The walk met the newest piece first, so the pieces are joined backwards: "red" then
            // " apple" in the stream were collected as " apple", "red" and become "red apple"
            // again.
            for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
                text += (*it)->StrView();
            }
            // The text has to be complete by now, because `parts` points into the stream that this
            // call shortens.
            PopFromOutputStream(consumed);
            std::string cleaned;
            CleanOutputWhitespace(text, cleaned);
            PushEvaluationStack(Obj::Tag(cleaned));
            break;
        }
        case Cmd::EndString: {
            std::vector<Obj>& stream = flow_.outputStream;
            size_t consumed = 0;
            std::vector<const Obj*> parts;
            std::vector<Obj> retained;
            // Stops at the nearest BeginString, so nested strings close from the inside out.
            // Unlike the walk for a tag, this one does not fail on other commands; they are
            // dropped along with the consumed entries.
            for (size_t k = stream.size(); k-- > 0;) {
                const Obj& x = stream[k];
                ++consumed;
                if (x.IsCommand(Cmd::BeginString)) {
                    break;
                }
                if (x.Is(ObjType::Tag)) {
                    // Tags are copied, not pointed to, because they are pushed back after their
                    // originals have left the stream.
                    retained.push_back(x);
                }
                if (x.Is(ObjType::String)) {
                    parts.push_back(&x);
                }
            }
            std::string text;
            for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
                text += (*it)->StrView();
            }
            PopFromOutputStream(consumed);
            // Tags met inside the string stay in the output, in their original order.
            for (auto it = retained.rbegin(); it != retained.rend(); ++it) {
                PushToOutputStream(*it);
            }
            // Restores the mode that BeginString switched off, so the commands after the string
            // work on the evaluation stack again.
            CurrentElement().inExpressionEvaluation = true;
            PushEvaluationStack(Obj::String(text));
            break;
        }
        case Cmd::ChoiceCount:
            PushEvaluationStack(Obj::Int(static_cast<int32_t>(flow_.choices.size())));
            break;
        case Cmd::Turns:
            // Turns the index into a count: an index of 0 gives 1.
            PushEvaluationStack(Obj::Int(flow_.currentTurnIndex + 1));
            break;
        case Cmd::TurnsSince:
        case Cmd::ReadCount: {
            Obj target = PopEvaluationStack();
            if (fault_) {
                break;
            }
            // The usual slip is to write `knot` where `-> knot` is needed. The story then pushes
            // the knot's read count, say 3, and an Int is therefore the one type that gets the
            // extra hint.
            if (!target.Is(ObjType::DivertTarget)) {
                std::string text;
                AppendText(text, target);
                std::string extraNote = target.Is(ObjType::Int)
                                            ? ". Did you accidentally pass a read count "
                                              "('knot_name') instead of a target ('-> knot_name')?"
                                            : "";
                Fail(
                    "TURNS_SINCE / READ_COUNT expected a divert target (knot, stitch, label name), "
                    "but saw " +
                    text + extraNote);
                break;
            }
            const DivertRep& rep = *target.DivertValue();
            int32_t count;
            // A negative `exact` means that the path led to no exact container. This is only a
            // warning, and the story goes on with -1 turns or 0 reads, the answers ink gives for
            // content never visited.
            if (rep.exact >= 0) {
                count = cmd == Cmd::TurnsSince ? TurnsSinceForContainer(rep.exact)
                                               : VisitCountForContainer(rep.exact);
                if (fault_) {
                    break;
                }
            } else {
                count = cmd == Cmd::TurnsSince ? -1 : 0;
                Warning(std::string("Failed to find container for ") +
                        (cmd == Cmd::TurnsSince ? "TurnsSince" : "ReadCount") + " lookup at " +
                        rep.path);
            }
            PushEvaluationStack(Obj::Int(count));
            break;
        }
        case Cmd::Random: {
            // The maximum was pushed last, so it comes off first.
            Obj maxObj = PopEvaluationStack();
            Obj minObj = PopEvaluationStack();
            if (fault_) {
                break;
            }
            if (!minObj.Is(ObjType::Int)) {
                Fail("Invalid value for minimum parameter of RANDOM(min, max)");
                break;
            }
            if (!maxObj.Is(ObjType::Int)) {
                Fail("Invalid value for maximum parameter of RANDOM(min, max)");
                break;
            }
            // Both ends count, so RANDOM(1, 6) has a range of 6 and RANDOM(3, 3) a valid range of
            // 1. The sum is done in 64 bits because the distance between two ints can exceed an
            // int.
            int64_t range = static_cast<int64_t>(maxObj.IntValue()) - minObj.IntValue() + 1;
            // RANDOM(1, 2147483647) just fits, while RANDOM(0, 2147483647) is one too many and is
            // refused.
            if (range > INT32_MAX) {
                Fail(
                    "RANDOM was called with a range that exceeds the size that ink numbers can "
                    "use.");
                break;
            }
            if (range <= 0) {
                Fail("RANDOM was called with minimum as " + std::to_string(minObj.IntValue()) +
                     " and maximum as " + std::to_string(maxObj.IntValue()) +
                     ". The maximum must be larger");
                break;
            }
            // Each draw is seeded from the story seed plus the previous draw, so the numbers form
            // a chain that these two fields reproduce in full. The sum is 64-bit so that it cannot
            // overflow.
            int64_t seed = static_cast<int64_t>(flow_.storySeed) + flow_.previousRandom;
            int32_t next = FirstRandom(options_.random, seed);
            // With next = 20, a range of 6 and a minimum of 1, 20 % 6 = 2 gives 3. The result
            // stays within the bounds as long as `next` is not negative.
            PushEvaluationStack(Obj::Int(static_cast<int32_t>(next % range + minObj.IntValue())));
            // Keeps the raw number, not the reduced result, so the bounds of one call do not
            // influence the next draw.
            flow_.previousRandom = next;
            break;
        }
        case Cmd::SeedRandom: {
            Obj seed = PopEvaluationStack();
            if (fault_) {
                break;
            }
            if (!seed.Is(ObjType::Int)) {
                Fail("Invalid value passed to SEED_RANDOM");
                break;
            }
            flow_.storySeed = seed.IntValue();
            // Restarts the chain, so the draws that follow depend on the new seed alone and not on
            // how many were made before.
            flow_.previousRandom = 0;
            // SEED_RANDOM is called like a function and has to leave a result; Void is one that
            // EvalOutput prints as nothing.
            PushEvaluationStack(Obj::Void());
            break;
        }
        case Cmd::VisitIndex: {
            // The visit under way is already counted, so the first visit has count 1 and yields
            // index 0.
            int32_t count = VisitCountForContainer(CurrentPointer().container);
            if (!fault_) {
                PushEvaluationStack(Obj::Int(count - 1));
            }
            break;
        }
        case Cmd::SequenceShuffleIndex: {
            int32_t index = NextSequenceShuffleIndex();
            if (!fault_) {
                PushEvaluationStack(Obj::Int(index));
            }
            break;
        }
        case Cmd::Done:
            // Inside a thread, done ends that thread only and the rest of the flow carries on.
            // Otherwise the flow stops here, and didSafeExit records that it did so on purpose and
            // did not just run out of content.
            if (CanPopThread()) {
                PopThread();
            } else {
                flow_.didSafeExit = true;
                SetCurrentPointer({});
            }
            break;
        case Cmd::End:
            ForceEnd();
            break;
        case Cmd::ListFromInt: {
            Obj intVal = PopEvaluationStack();
            Obj listName = PopEvaluationStack();
            if (fault_) {
                break;
            }
            if (!intVal.Is(ObjType::Int)) {
                Fail("Passed non-integer when creating a list element from a numerical value.");
                break;
            }
            if (!listName.Is(ObjType::String)) {
                Fail(
                    "Expected the name of a list when creating a list element from a numerical "
                    "value.");
                break;
            }
            int32_t def = c_.FindListDef(listName.StrView());
            if (def < 0) {
                Fail("Failed to find LIST called " + std::string(listName.StrView()));
                break;
            }
            auto* rep = new ListRep();
            ListEntry e;
            // An unknown list name is an error, but a number that no item has is not: asking for 5
            // in a list numbered 1 to 3 pushes an empty list.
            if (lists_.ItemWithValue(static_cast<int16_t>(def), intVal.IntValue(), e)) {
                rep->items.push_back(e);
            }
            PushEvaluationStack(Obj::List(rep));
            break;
        }
        case Cmd::ListRange: {
            Obj maxObj = PopEvaluationStack();
            Obj minObj = PopEvaluationStack();
            Obj target = PopEvaluationStack();
            if (fault_) {
                break;
            }
            if (!target.Is(ObjType::List) || !minObj.IsValue() || !maxObj.IsValue()) {
                Fail("Expected list, minimum and maximum for LIST_RANGE");
                break;
            }
            // A bound may be an int or a list. A list stands for its smallest item as the minimum
            // and its largest as the maximum, so a list holding 2 and 3 means 2 or 3 depending on
            // the side. An empty list or another type of value falls back to 0 below and INT32_MAX
            // above.
            auto bound = [](const Obj& o, bool isMin, int32_t fallback) {
                if (o.Is(ObjType::Int)) {
                    return o.IntValue();
                }
                if (o.Is(ObjType::List) && !o.ListValue()->items.empty()) {
                    const ListRep& l = *o.ListValue();
                    return l.items[isMin ? ListOps::MinIndex(l) : ListOps::MaxIndex(l)].value;
                }
                return fallback;
            };
            PushEvaluationStack(Obj::List(lists_.SubRange(
                *target.ListValue(), bound(minObj, true, 0), bound(maxObj, false, INT32_MAX))));
            break;
        }
        case Cmd::ListRandom: {
            Obj listObj = PopEvaluationStack();
            if (fault_) {
                break;
            }
            if (!listObj.Is(ObjType::List)) {
                Fail("Expected list for LIST_RANDOM");
                break;
            }
            const ListRep& list = *listObj.ListValue();
            auto* rep = new ListRep();
            Obj result = Obj::List(rep);
            // An empty list gives an empty result and leaves previousRandom alone, so it does not
            // shift later draws.
            if (!list.items.empty()) {
                int64_t seed = static_cast<int64_t>(flow_.storySeed) + flow_.previousRandom;
                int32_t next = FirstRandom(options_.random, seed);
                // Picks by position in the stored order, not by value: 20 % 3 = 2 takes the third
                // item. Changing how items are stored would therefore change the outcome for a
                // given seed.
                const ListEntry& chosen = list.items[static_cast<size_t>(next) % list.items.size()];
                rep->items.push_back(chosen);
                rep->originNames.push_back(chosen.origin);
                flow_.previousRandom = next;
            }
            PushEvaluationStack(std::move(result));
            break;
        }
        case Cmd::Count:
            break;
    }
    return true;
}

}  // namespace engine::ink
