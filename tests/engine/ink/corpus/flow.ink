// Flow: functions, recursion, ref params, temps, tunnels, threads, variable diverts.
VAR total = 0
VAR target = -> second
VAR name = "Ayu"
INCLUDE parts/helpers.ink

-> start

=== start ===
Five factorial is {factorial(5)}. Fib of 12 is {fib(12)}.
~ temp a = 3
~ temp b = 4
~ swap(a, b)
After swap: a={a}, b={b}.
~ add_to(total, 10)
~ add_to(total, 5)
Total is {total}.
-> tunnel_a ->
Back from the first tunnel.
-> tunnel_b(2) ->
Back from the second tunnel.
-> target
=== second ===
Diverted through a variable to {name}'s second knot.
~ target = -> third
<- side_thread
<- side_thread2
* Main choice
    Main choice taken.
    -> target
=== side_thread ===
* Thread choice one
    Thread choice one taken.
    -> third
=== side_thread2 ===
* [Thread choice two] Thread choice two taken. -> third
- -> DONE
=== third ===
In the third knot. {greet("friend")} and {greet(name)}.
{shout_it("quiet")}
Glue check: {say_nothing()}word.
-> tunnel_c -> fourth

=== tunnel_a ===
Inside tunnel A.
->->
=== tunnel_b(depth) ===
Tunnel B at depth {depth}.
{ depth > 0:
    -> tunnel_b(depth - 1) ->
}
->->
=== tunnel_c ===
Tunnel C goes on elsewhere.
->-> fourth
=== fourth ===
Arrived at the fourth knot.
{is_even(7)} {is_even(8)}
-> END

=== function factorial(n) ===
{ n <= 1:
    ~ return 1
}
~ return n * factorial(n - 1)

=== function fib(n) ===
{ n < 2:
    ~ return n
}
~ return fib(n - 1) + fib(n - 2)

=== function swap(ref x, ref y) ===
~ temp t = x
~ x = y
~ y = t

=== function add_to(ref var, amount) ===
~ var = var + amount

=== function say_nothing() ===
~ return
