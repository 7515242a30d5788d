INCLUDE include/bound.ink
// Lightning approaches while the crew is behind its discharge target.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, target kita hari ini tiga ratus boks. Baru dua ratus empat puluh.
#hidename #hidechar
Di kejauhan, petir menyambar di atas laut. Angin mulai berubah arah.
#setname #npc_name #setchar #npc #right
Kalau berhenti sekarang, target kita pasti lewat.
-> question

=== question ===
Bagaimana menurut {p_pronoun}? #correct #3
+ [Lanjut saja, Pak, petirnya masih jauh.] -> go_on
+ [Kita kejar target, tapi suruh regu bekerja lebih cepat.] -> faster
+ [Kita hentikan kerja di area terbuka dan crane sesuai prosedur cuaca, regu berlindung, lalu saya laporkan keterlambatan target ke manajer.] -> shelter

=== go_on ===
#setname #player_name #setchar #player #left #score #M #1
Lanjut saja, Pak, petirnya masih jauh.
#setname #npc_name #setchar #npc #right
Crane itu benda logam paling tinggi di pelabuhan, {p_pronoun_mid}. Petir tidak menunggu kita selesai.
-> closing

=== faster ===
#setname #player_name #setchar #player #left #score #M #2
Kita kejar target, tapi suruh regu bekerja lebih cepat.
#setname #npc_name #setchar #npc #right
Lebih cepat dalam cuaca buruk, itu resep kecelakaan.
-> closing

=== shelter ===
#setname #player_name #setchar #player #left #score #K #10 #addscore #R #3
Kita hentikan kerja di area terbuka dan crane sesuai prosedur cuaca, regu berlindung, lalu saya laporkan keterlambatan target ke manajer.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #60
Setuju. Target bisa dikejar besok. Regu saya harus pulang dengan selamat hari ini.
-> closing

=== closing ===
Semua regu, berlindung di gedung! #ending
-> END

=== rescue ===
Coba pikirkan lagi. Apa yang lebih penting dari target hari ini? #rescue
-> question
