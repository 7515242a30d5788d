// Logic: operators, conditionals, sequences, strings, bools and temporaries.
VAR x = 7
VAR y = 3
VAR s = "port"
VAR flag = true
VAR counter = 0

-> main
=== main ===
Arithmetic: {x + y} {x - y} {x * y} {x / y} {x % y} {-x} {MIN(x, y)} {MAX(x, y)}.
Compare: {x > y} {x < y} {x == 7} {x != 7} {x >= 7} {y <= 2}.
Logic: {flag and x > 1} {flag or false} {not flag} {not (x == 7)}.
Strings: {s + "side"} {s == "port"} {s != "dock"} {s ? "or"} {s !? "z"}.
Floor and friends: {FLOOR(7)} {CEILING(7)} {INT(9)} {POW(2, 10)}.
Numbers in text: {x}{y} and "{s}".
{ x > 5:
    Big x.
- else:
    Small x.
}
{
- y == 1: One.
- y == 3: Three.
- else: Other.
}
{ x:
- 1: X is one.
- 7: X is seven.
- else: X is other.
}
~ temp i = 0
- (loop)
~ i = i + 1
~ counter += i
{i < 5: -> loop}
Counter is {counter} after {i} rounds.
-> seqs
=== seqs ===
{stopping: First|Second|Third} / {cycle: A|B} / {once: Only once|} / {&one|two|three}
+ [Again] -> seqs
+ {seqs > 3} [Enough] -> ending
=== ending ===
~ flag = not flag
~ s = "done"
{flag: still true|now false}
-> END
