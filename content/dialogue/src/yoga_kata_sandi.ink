INCLUDE include/bound.ink
// A colleague wants to borrow the player's terminal-system login to finish his work.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, boleh minta waktu sebentar? Ada yang mau saya tanyakan.
Tadi Fajar dari bagian gudang bilang, akunnya terkunci. Dia minta pinjam akun {p_pronoun} untuk mencetak surat jalan. Katanya sebentar saja.
-> question

=== question ===
#setname #npc_name #setchar #npc #right
Kalau {p_pronoun} yang ditanya, apa jawabannya? #correct #1
+ [Maaf, akun tidak boleh dipinjamkan. Saya antar dia ke TI supaya akunnya dibuka hari ini.] -> refuse
+ [Boleh, asal saya yang mengetikkan kata sandinya.] -> type
+ [Boleh, nanti kata sandinya saya ganti.] -> share

=== refuse ===
#setname #player_name #setchar #player #left #score #P #10 #addscore #M #3
Maaf, akun tidak boleh dipinjamkan. Saya antar dia ke TI supaya akunnya dibuka hari ini juga.
#setname #npc_name #setchar #npc #right #intimacy #1 #addcoins #50
Tepat. Setiap cetakan surat jalan tercatat atas nama pemilik akun. Kalau ada yang salah, {p_pronoun} yang harus menjelaskan.
-> closing

=== type ===
#setname #player_name #setchar #player #left #score #P #2
Boleh, asal saya yang mengetikkan kata sandinya.
#setname #npc_name #setchar #npc #right
Kata sandinya memang tidak terlihat, tapi yang bekerja tetap orang lain memakai nama {p_pronoun}. Itu tetap meminjamkan akun.
-> closing

=== share ===
#setname #player_name #setchar #player #left #score #P #0
Boleh, nanti kata sandinya saya ganti.
#setname #npc_name #setchar #npc #right
Sebelum diganti, akun {p_pronoun} sudah dipakai orang lain. Jangan ya, {p_pronoun_mid}.
-> closing

=== closing ===
Akun terkunci bisa kami buka dalam sepuluh menit. Datang saja ke ruang TI. #ending
-> END

=== rescue ===
Coba lagi. Siapa yang bertanggung jawab atas semua yang dikerjakan dengan akun {p_pronoun}? #rescue
-> question
