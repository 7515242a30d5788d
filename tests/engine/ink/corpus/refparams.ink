// Reference parameters: same names as the caller's temporaries, passed on, recursive, to
// globals, and through a tunnel that offers a choice (so a saved state holds pointers).
VAR result = 0
VAR g = 3
-> main
=== main ===
~ temp value = 1
~ bump(value)
~ bump(value)
After two bumps: {value}.
~ temp n = 5
~ pass_on(n)
Passed on: {n}.
~ countdown(n)
Counted down to {n}.
~ countdown(g)
Global counted down to {g}.
~ temp x = 2
-> pick(x) ->
After the tunnel x is {x}.
~ result = value + x
-> END

=== pick(ref x) ===
Pick a number to add to {x}.
* [Ten]
    ~ x += 10
* [Twenty]
    ~ x += 20
- ->->

=== function bump(ref value) ===
~ value = value + 1

=== function pass_on(ref n) ===
~ bump(n)
~ n = n * 2

=== function countdown(ref n) ===
{ n > 0:
    ~ n = n - 1
    ~ countdown(n)
}
