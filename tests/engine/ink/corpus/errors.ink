// Runtime errors the reference reports while continuing.
VAR low = 10
-> main
=== main ===
Before the error.
* [Bad random] -> bad_random
* [Missing return] -> no_end
=== bad_random ===
Rolling {RANDOM(low, 1)}.
This line is never reached.
-> END
=== no_end ===
This knot has no ending.
