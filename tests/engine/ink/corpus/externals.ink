// External functions: bound (safe and unsafe for look-ahead) and an ink fallback.
EXTERNAL add(a, b)
EXTERNAL shout(text)
EXTERNAL tick()
EXTERNAL note(text)
EXTERNAL missing(n)

-> main
=== main ===
Sum {add(2, 3)}. {shout("hello")}
~ note("quiet")
Fallback gives {missing(4)}.
First line.
~ temp t = tick()
Tick {t} after a line end.
Second tick {tick()}.
* [Tick once more] Tick {tick()}.
- -> END

=== function missing(n) ===
~ return n * 100
