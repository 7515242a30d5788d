INCLUDE include/bound.ink
// A passer-by's short scene: A visitor asks the way to the billing office.
-> start

=== start ===
#setname #Tamu #hidechar
Permisi, {p_pronoun_mid}. Ruang penagihan di lantai berapa, ya?
-> question

=== question ===
Saya sudah berputar dua kali. #correct #2
+ [Tanya saja ke resepsionis, Pak.] -> first
+ [Di lantai dua, Pak. Mari saya antar sampai depan pintunya.] -> second

=== first ===
#setname #player_name #setchar #player #left #score #L #1
Tanya saja ke resepsionis, Pak.
#setname #Tamu #hidechar
Resepsionisnya sedang sibuk sekali...
-> closing

=== second ===
#setname #player_name #setchar #player #left #score #L #5 #addcoins #20
Di lantai dua, Pak. Mari saya antar sampai depan pintunya.
#setname #Tamu #hidechar
Terima kasih banyak, ramah sekali.
-> closing

=== closing ===
Selamat bekerja! #ending
-> END

=== rescue ===
#setname #Tamu #hidechar
Eh, coba pikirkan lagi. #rescue
-> question
