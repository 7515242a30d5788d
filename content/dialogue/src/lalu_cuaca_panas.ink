INCLUDE include/bound.ink
// A passer-by's short scene: A dock worker feels dizzy in the heat.
-> start

=== start ===
#setname #Buruh #hidechar
Panas sekali siang ini, {p_pronoun_mid}. Kepala saya agak pusing.
-> question

=== question ===
Tapi tanggung, tinggal sedikit lagi. #correct #1
+ [Istirahat dulu di tempat teduh dan minum. Saya kabari mandornya.] -> first
+ [Tahan sedikit lagi, nanti istirahat sekalian.] -> second

=== first ===
#setname #player_name #setchar #player #left #score #K #5 #addcoins #20
Istirahat dulu di tempat teduh dan minum. Saya kabari mandornya.
#setname #Buruh #hidechar
Terima kasih, {p_pronoun_mid}. Saya duduk sebentar.
-> closing

=== second ===
#setname #player_name #setchar #player #left #score #K #0
Tahan sedikit lagi, nanti istirahat sekalian.
#setname #Buruh #hidechar
Iya... tapi rasanya makin berkunang-kunang.
-> closing

=== closing ===
Selamat bekerja! #ending
-> END

=== rescue ===
#setname #Buruh #hidechar
Eh, coba pikirkan lagi. #rescue
-> question
