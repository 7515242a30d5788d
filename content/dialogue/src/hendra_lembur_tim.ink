INCLUDE include/bound.ink
// A vessel arrives early; Hendra needs the team to finish tonight, and one colleague is ill.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, kapal kontainer dari Makassar tiba enam jam lebih awal.
Bongkarnya harus selesai malam ini supaya dermaga bisa dipakai kapal berikutnya besok pagi.
#setname #Putri #setchar #portrait_putri #center
Maaf, Pak. Saya sedang kurang sehat, tapi kalau harus lembur, saya usahakan.
#setname #npc_name #setchar #npc #right
Tim {p_pronoun} yang mengatur jadwal malam ini.
-> question

=== question ===
Bagaimana {p_pronoun} membagi tugasnya? #correct #1
+ [Putri pulang dan istirahat; saya ambil bagiannya dan minta satu orang dari regu pagi.] -> share
+ [Semua tetap lembur, termasuk Putri. Kapal ini prioritas.] -> push
+ [Saya serahkan ke masing-masing saja, siapa yang mau lembur silakan.] -> loose

=== share ===
#setname #player_name #setchar #player #left #score #M #10 #addscore #K #3
Putri sebaiknya pulang dan istirahat. Bagiannya saya ambil, dan saya minta satu orang dari regu pagi untuk membantu sampai pukul sepuluh.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #60
Bagus. Pekerjaan selesai dan tidak ada yang dipaksa bekerja dalam keadaan sakit.
-> closing

=== push ===
#setname #player_name #setchar #player #left #score #M #2
Semua tetap lembur, termasuk Putri. Kapal ini prioritas.
#setname #npc_name #setchar #npc #right
Target memang penting, tapi orang yang sakit lebih mudah celaka dan salah hitung. Coba cari jalan lain lain kali.
-> closing

=== loose ===
#setname #player_name #setchar #player #left #score #M #1
Saya serahkan ke masing-masing saja. Siapa yang mau lembur, silakan.
#setname #npc_name #setchar #npc #right
Kalau tidak ada yang mengatur, biasanya yang datang sedikit. Tim butuh arahan, {p_pronoun_mid}.
-> closing

=== closing ===
Saya tunggu kabarnya sebelum pukul lima sore. Semangat! #ending
-> END

=== rescue ===
Coba pikirkan lagi. Siapa yang paling butuh bantuan di tim malam ini? #rescue
-> question
