// Floats: 32-bit arithmetic and the reference's printing. inkjs computes in doubles, turns
// whole results into ints and floors int division, so this story is checked against
// values derived from the reference's rules (floats.expected) and, separately, against
// inkjs with the runtime's inkjs number mode.
VAR third = 0.5
VAR ratio = 0.5
-> main
=== main ===
~ third = FLOAT(1) / 3
Thirds: {FLOAT(2) / 3} {7 / 3.5} {third} {ratio * 3} {third * 3}.
Mixed: {1.5 + 1} {10 / 4.5} {FLOAT(7) / 2} {INT(3.99)} {FLOOR(2.5)} {CEILING(2.1)}.
Large and small: {FLOAT(100000000) * 100} {FLOAT(1) / 100000} {0.1 + 0.2} {FLOAT(123456789)} {FLOAT(1) / 3000}.
Exact sums: {0.1 + 0.2 == 0.3} {"v" + 0.25}.
Division of ints: {7 / 2} {-7 / 2} {INT(-1.5)} {-7 % 3}.
Powers: {POW(2, 3)} {POW(2, 0.5)} {POW(2, 3) / 3}.
Whole floats: {1.5 + 1.5} {(1.5 + 1.5) / 2}.
-> END
