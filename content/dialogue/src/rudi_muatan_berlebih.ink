INCLUDE include/bound.ink
// The weighbridge shows Rudi's truck is overloaded; the customer wants it to go anyway.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, timbangan menunjukkan truk saya kelebihan muatan empat ton.
Pelanggannya bilang tidak apa-apa, toh jalannya dekat. Kalau dipecah jadi dua kali jalan, ongkosnya naik.
-> question

=== question ===
Bagaimana, {p_pronoun_mid}? Saya jalan saja? #correct #2
+ [Jalan saja, Pak, pelan-pelan di jalan raya.] -> go
+ [Tidak bisa, Pak. Kelebihannya kita turunkan sesuai prosedur, dan saya bantu jelaskan ke pelanggan kenapa harus dua kali jalan.] -> unload
+ [Saya catat beratnya sesuai batas saja, Pak.] -> falsify

=== go ===
#setname #player_name #setchar #player #left #score #L #2
Jalan saja, Pak, pelan-pelan di jalan raya.
#setname #npc_name #setchar #npc #right
Rem truk saya dirancang untuk batas beratnya, {p_pronoun_mid}. Turunan jembatan di depan itu curam.
-> closing

=== unload ===
#setname #player_name #setchar #player #left #score #P #8 #addscore #K #6
Tidak bisa, Pak. Kelebihannya kita turunkan sesuai prosedur, dan saya bantu jelaskan ke pelanggan kenapa harus dua kali jalan.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #50
Terima kasih, {p_pronoun_mid}. Kalau yang menjelaskan petugas terminal, pelanggan lebih mau mengerti.
-> closing

=== falsify ===
#setname #player_name #setchar #player #left #score #R #0
Saya catat beratnya sesuai batas saja, Pak.
#setname #npc_name #setchar #npc #right
Lho, itu memalsukan data timbangan. Kalau ada kecelakaan, catatan itu yang pertama diperiksa.
-> closing

=== closing ===
Muatan pas, jalan aman. Mari, {p_pronoun_mid}. #ending
-> END

=== rescue ===
Saya tunggu keputusan {p_pronoun}. Coba dipikirkan lagi. #rescue
-> question
