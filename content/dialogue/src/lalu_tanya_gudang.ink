INCLUDE include/bound.ink
// A passer-by's short scene: A new truck driver asks the way to warehouse two.
-> start

=== start ===
#setname #Sopir #hidechar
Permisi, {p_pronoun_mid}. Gudang dua lewat mana? Saya baru pertama ke sini.
-> question

=== question ===
Boleh saya lewat samping tumpukan kontainer itu? #correct #2
+ [Boleh, lebih cepat lewat situ.] -> first
+ [Lewat jalur truk yang bergaris kuning saja, Pak, ikuti rambu sampai gerbang dua.] -> second

=== first ===
#setname #player_name #setchar #player #left #score #K #0
Boleh, lebih cepat lewat situ.
#setname #Sopir #hidechar
Oke... eh, ada forklift keluar dari balik tumpukan!
-> closing

=== second ===
#setname #player_name #setchar #player #left #score #K #5 #addcoins #20
Lewat jalur truk yang bergaris kuning saja, Pak, ikuti rambu sampai gerbang dua.
#setname #Sopir #hidechar
Baik, terima kasih arahannya.
-> closing

=== closing ===
Selamat bekerja! #ending
-> END

=== rescue ===
#setname #Sopir #hidechar
Eh, coba pikirkan lagi. #rescue
-> question
