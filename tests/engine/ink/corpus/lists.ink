// Lists: definitions, operators, LIST_ functions, printing order, empty lists.
LIST Colours = red, (green), blue, yellow
LIST Sizes = small = 10, medium = 20, large = 30
LIST Doors = (front), back, side
VAR pack = (red, blue)
VAR mixed = (small, yellow)
VAR nothing = ()

-> main
=== main ===
Colours: {Colours} / all: {LIST_ALL(Colours)} / pack: {pack}.
Count {LIST_COUNT(pack)}, min {LIST_MIN(pack)}, max {LIST_MAX(pack)}, value {LIST_VALUE(blue)}.
Invert: {LIST_INVERT(pack)}.
~ pack += yellow
~ pack -= red
Now: {pack}. Has blue {pack ? blue}, has red {pack ? red}, hasnt red {pack !? red}.
Intersect: {pack ^ (blue, green)}. Range: {LIST_RANGE(LIST_ALL(Colours), green, yellow)}.
Mixed: {mixed} / {LIST_ALL(mixed)} / value {LIST_VALUE(LIST_MAX(mixed))}.
Sizes by number: {Sizes(20)} / {Sizes(99)}.
Compare: {(red, blue) == (blue, red)} {(red) < (blue)} {(yellow) > (red, blue)} {(red, blue) >= (red)} {(blue) <= (yellow)}.
Shift: {pack + 1} / {(red) + 2} / {(yellow) - 1}.
~ Doors = back
Door: {Doors} / {LIST_ALL(Doors)}.
~ pack = ()
Empty pack: "{pack}" all of it: {LIST_ALL(pack)} count {LIST_COUNT(pack)}.
{nothing: never|Nothing is empty.}
{pack ? ():contains empty|does not contain empty}
* [Take medium]
    ~ mixed += medium
* [Take large]
    ~ mixed += large
- Mixed now {mixed}, max {LIST_MAX(mixed)}.
~ temp local = (small, large)
{local} and {LIST_MIN(local)}.
-> END
