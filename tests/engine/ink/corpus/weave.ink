// Weave: choices of every kind, gathers, labels, read counts and turns.
# title: Weave test
# author: tests
-> harbour

=== harbour ===
# location: harbour
The harbour smells of salt. # smell: salt # mood: calm
You count {harbour} visit{harbour > 1:s} so far.
* (ask) [Ask the crane operator] "What ships today?" you ask.
    "Only the Merpati," she says.
* [Look at the water]
    The water is <>
    grey <>
    and still.
+ {ask} Ask again[.] about the cargo # sticky
    "Rice and tin," she repeats.
* -> onward
- (gathered) You have asked {ask} time{ask != 1:s}. Turns so far: {TURNS()}.
{ harbour < 3: -> harbour}
-> onward

=== onward ===
= start
Choices waiting: {CHOICE_COUNT()}.
* Take the left path # left
    -> left
* Take the right path
    -> right
* {false} A path that never shows -> END

= left
Left, where the gulls are.
* [Sit] You sit.
* [Stand] You stand.
- (after) Since the start: {TURNS_SINCE(-> start)} turns.
{ -> done | -> done}

= right
Right, past the warehouses.
* * One
* * Two
- - (inner) Nested gather.
-> done

= done
Read counts: left {left}, right {right}, inner {right.inner}, after {left.after}.
  Spaces   and	tabs    collapse .
{left:Left was taken.|Right was taken.}
* Once only choice
    -> final
+ Sticky choice
    -> final

=== final ===
{stopping:
- First time at the end.
- Again at the end.
}
* [Loop back] -> onward.done
* [Finish]
- The end. # ending
-> END
