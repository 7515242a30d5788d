// Randomness: RANDOM, SEED_RANDOM, shuffles and LIST_RANDOM.
LIST Fruit = apple, banana, cherry, date
VAR roll = 0

-> main
=== main ===
~ roll = RANDOM(1, 6)
Roll {roll}, then {RANDOM(1, 100)}, then {RANDOM(-5, 5)}.
Shuffle: {~a|b|c|d} {~e|f|g}.
Fruit: {LIST_RANDOM(LIST_ALL(Fruit))}.
* [Again] -> main
* [Reseed] -> reseed
=== reseed ===
~ SEED_RANDOM(42)
Seeded: {RANDOM(1, 1000)} {RANDOM(1, 1000)} {~x|y|z}.
~ SEED_RANDOM(42)
Same again: {RANDOM(1, 1000)} {RANDOM(1, 1000)}.
{shuffle:
- One
- Two
- Three
}
* [Loop] -> reseed
* [End] -> END
