INCLUDE include/bound.ink
// A passer-by's short scene: At the end of the shift a colleague wants to leave the gate open.
-> start

=== start ===
#setname #Rekan Kerja #hidechar
Sudah sore, {p_pronoun_mid}. Gerbang samping dibiarkan terbuka saja, ya? Besok pagi kan dibuka lagi.
-> question

=== question ===
Kuncinya susah diputar. #correct #2
+ [Biarkan saja, besok juga dibuka.] -> first
+ [Kita kunci sesuai prosedur, saya bantu putar kuncinya, lalu kita catat di buku jaga.] -> second

=== first ===
#setname #player_name #setchar #player #left #score #P #0
Biarkan saja, besok juga dibuka.
#setname #Rekan Kerja #hidechar
Oke, kita pulang.
-> closing

=== second ===
#setname #player_name #setchar #player #left #score #P #5 #addcoins #20
Kita kunci sesuai prosedur, saya bantu putar kuncinya, lalu kita catat di buku jaga.
#setname #Rekan Kerja #hidechar
Baik, lebih tenang kalau sudah terkunci.
-> closing

=== closing ===
Selamat bekerja! #ending
-> END

=== rescue ===
#setname #Rekan Kerja #hidechar
Eh, coba pikirkan lagi. #rescue
-> question
