// A temporary passed by reference into a knot whose parameter has the same name: the
// parameter is the caller's variable itself, so the increment reaches it and prints 1.
VAR result = 0
~ temp x = 0
-> K(x)

=== K(ref x) ===
~ x++
{x}
~ result = x
-> END
