INCLUDE include/bound.ink
// The tally is two boxes short of the manifest, and the player counted it.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, hitungan tally {p_pronoun} tadi seratus delapan boks. Di manifes tertulis seratus sepuluh.
Pak Hendra minta laporannya dalam sepuluh menit.
#hidename #hidechar
Anda ingat sempat meninggalkan pos hitung beberapa menit untuk menerima telepon.
-> question

=== question ===
#setname #npc_name #setchar #npc #right
Jadi yang benar berapa? #correct #2
+ [Tulis seratus sepuluh saja, Pak, supaya cocok dengan manifes.] -> match
+ [Saya sempat meninggalkan pos beberapa menit, Pak. Mungkin ada yang terlewat. Kita cocokkan dengan data crane dan kita laporkan selisihnya apa adanya.] -> admit
+ [Hitungan saya pasti benar, Pak. Manifesnya yang salah.] -> deny

=== match ===
#setname #player_name #setchar #player #left #score #R #0
Tulis seratus sepuluh saja, Pak, supaya cocok dengan manifes.
#setname #npc_name #setchar #npc #right
Kalau ternyata dua boks itu memang tidak pernah dibongkar, kita yang menanggung kehilangannya.
-> closing

=== admit ===
#setname #player_name #setchar #player #left #score #R #10 #addscore #P #3
Saya sempat meninggalkan pos beberapa menit, Pak. Mungkin ada yang terlewat. Kita cocokkan dengan data crane dan kita laporkan selisihnya apa adanya.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #50
Data crane mencatat seratus sepuluh angkatan. Jadi memang terlewat. Terima kasih sudah jujur, laporannya jadi benar.
-> closing

=== deny ===
#setname #player_name #setchar #player #left #score #R #2
Hitungan saya pasti benar, Pak. Manifesnya yang salah.
#setname #npc_name #setchar #npc #right
Bisa jadi. Tapi {p_pronoun} tadi sempat meninggalkan pos, kan? Kita cocokkan dulu sebelum menyalahkan.
-> closing

=== closing ===
Angka yang jujur lebih berharga daripada angka yang cocok. #ending
-> END

=== rescue ===
Pikirkan lagi, {p_pronoun_mid}. Apa yang sebenarnya terjadi di pos tadi? #rescue
-> question
