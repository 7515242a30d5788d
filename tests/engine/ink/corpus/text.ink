// Line handling: whitespace, glue, tags in many positions, functions printing text.
-> main
=== main ===
   Leading spaces are trimmed.
Trailing spaces are trimmed too.    
Double  spaces   inside	collapse.
This line is glued <>
 to the next.
<> Glue at the start joins the previous line.
A {""}empty string.
Tag at the end # end tag
# tag on its own line
Line after a tag line.
Dynamic tag # score: {1 + 2}
{print_twice("x")}
Inline {"function"} call: {text_fn()}.
Multiple # a # b # c
* Choice with tag # choice tag
    Chosen with tag.
* [Hidden choice text] Visible after.
- Gather line.
* Start[ choice only] after
    and more.
-> END

=== function print_twice(t) ===
{t}{t}
=== function text_fn() ===
   some text   
~ return 1
