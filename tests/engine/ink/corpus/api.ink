// Story used by the API tests: variables of every type, knots with tags, a function.
# global tag
VAR count = 1
VAR ratio = 0.25
VAR name = "Ayu"
VAR ready = false
VAR next = -> chapter_two
VAR seed = 0
LIST Mood = calm, (happy), angry
VAR mood = (happy)

Hello {name}, count {count}, ready {ready}.
* [Go on] -> next
* [Stay]
    ~ temp local = 5
    Local is {local}.
    * * [Read it again] Still {local}.
        -> END

=== chapter_two ===
# knot tag one
# knot tag two
Chapter two for {name} with mood {mood}.
-> END

=== chapter_three ===
Chapter three, ratio {ratio}.
-> END

=== seeded ===
~ SEED_RANDOM(seed)
Drawn {RANDOM(0, 2147483646)}.
-> END

=== divide ===
~ temp zero = count - count
Result {count / zero}.
-> END
