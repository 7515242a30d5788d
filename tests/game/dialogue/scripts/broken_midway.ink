// The second line divides by zero: the runtime stops the story there.
VAR zero = 0
Baris pertama. #score #K #2
Baris kedua {1 / zero}.
Tidak pernah.
-> END
