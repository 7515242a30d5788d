INCLUDE include/bound.ink
// A passer-by's short scene: A colleague greets the player in the lobby.
-> start

=== start ===
#setname #Rekan Kerja #hidechar
Selamat pagi, {p_pronoun_mid} {player_name}! Pagi ini ramai sekali, ya.
-> question

=== question ===
Sudah sarapan? Hari ini katanya ada tiga kapal masuk. #correct #1
+ [Sudah. Semangat, ya! Kalau ada yang perlu dibantu, kabari saya.] -> first
+ [Belum, nanti saja. Saya buru-buru.] -> second

=== first ===
#setname #player_name #setchar #player #left #score #M #5 #addcoins #20
Sudah. Semangat, ya! Kalau ada yang perlu dibantu, kabari saya.
#setname #Rekan Kerja #hidechar
Siap, terima kasih! Sampai nanti.
-> closing

=== second ===
#setname #player_name #setchar #player #left #score #M #1
Belum, nanti saja. Saya buru-buru.
#setname #Rekan Kerja #hidechar
Oh, baik. Jangan lupa makan, ya.
-> closing

=== closing ===
Selamat bekerja! #ending
-> END

=== rescue ===
#setname #Rekan Kerja #hidechar
Eh, coba pikirkan lagi. #rescue
-> question
