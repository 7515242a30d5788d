// Included by flow.ink.
=== function greet(who) ===
~ return "Hello, " + who

=== function shout_it(word) ===
    {word} is loud
=== function is_even(n) ===
~ return n % 2 == 0
