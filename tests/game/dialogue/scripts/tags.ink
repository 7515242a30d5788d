// One knot per tag case; the test jumps to each.
-> start
=== start ===
Mulai.
-> END
=== score_ok ===
Skor. #score #K #5
-> END
=== score_and_addscore ===
Skor. #addscore #L #4 #score #K #3
-> END
=== score_no_value ===
Kurang. #score #K
-> END
=== score_no_arguments ===
Kurang. #score
-> END
=== ending ===
Akhir. #ending #score #K #5
-> END
=== unknown_key ===
Skor. #score #X #5
-> END
=== coins ===
Koin. #addcoins #50 #addcoin #7
-> END
=== coins_not_a_number ===
Koin. #addcoins #banyak
-> END
=== intimacy ===
Dekat. #intimacy #3
-> END
=== correct ===
Tanya. #correct #2
-> END
=== correct_no_value ===
Tanya. #correct
-> END
=== options ===
Opsi. #option1 #B #50 #option0 #S #80
-> END
=== option0_no_value ===
Opsi. #option0 #S
-> END
=== option_number ===
Opsi. #option2 #3 #10
-> END
=== prospect ===
Calon. #prospect
-> END
=== first_occurrence ===
Dua kali. #score #K #2 #score #K #9
-> END
