INCLUDE include/bound.ink
// A passer-by's short scene: A colleague has a cracked helmet strap.
-> start

=== start ===
#setname #Rekan Kerja #hidechar
{p_pronoun_mid}, tali helm saya putus. Saya ikat saja, ya?
-> question

=== question ===
Gudang APD lumayan jauh. #correct #2
+ [Diikat saja, yang penting dipakai.] -> first
+ [Jangan, ambil helm pengganti di gudang APD. Saya gantikan posmu sebentar.] -> second

=== first ===
#setname #player_name #setchar #player #left #score #K #1
Diikat saja, yang penting dipakai.
#setname #Rekan Kerja #hidechar
Oke... semoga tidak lepas.
-> closing

=== second ===
#setname #player_name #setchar #player #left #score #K #5 #addcoins #20
Jangan, ambil helm pengganti di gudang APD. Saya gantikan posmu sebentar.
#setname #Rekan Kerja #hidechar
Siap, terima kasih sudah mau menggantikan.
-> closing

=== closing ===
Selamat bekerja! #ending
-> END

=== rescue ===
#setname #Rekan Kerja #hidechar
Eh, coba pikirkan lagi. #rescue
-> question
