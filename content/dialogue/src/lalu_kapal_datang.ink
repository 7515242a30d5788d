INCLUDE include/bound.ink
// A passer-by's short scene: A tally clerk asks for help counting during a busy arrival.
-> start

=== start ===
#setname #Petugas Tally #hidechar
{p_pronoun_mid}, kapal baru sandar dan saya sendirian menghitung.
-> question

=== question ===
Bisa bantu sebentar? #correct #1
+ [Bisa. Saya hitung palka depan, kamu palka belakang.] -> first
+ [Maaf, bukan bagian saya.] -> second

=== first ===
#setname #player_name #setchar #player #left #score #M #5 #addcoins #20
Bisa. Saya hitung palka depan, kamu palka belakang.
#setname #Petugas Tally #hidechar
Mantap, jadi lebih cepat.
-> closing

=== second ===
#setname #player_name #setchar #player #left #score #M #0
Maaf, bukan bagian saya.
#setname #Petugas Tally #hidechar
Oh, baik. Saya coba sendiri saja.
-> closing

=== closing ===
Selamat bekerja! #ending
-> END

=== rescue ===
#setname #Petugas Tally #hidechar
Eh, coba pikirkan lagi. #rescue
-> question
