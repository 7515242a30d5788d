INCLUDE include/bound.ink
// Two colleagues argue in the corridor about who has to take the Sunday shift.
-> start

=== start ===
#hidename #hidechar
Dari lorong terdengar suara dua rekan yang berdebat soal jadwal piket hari Minggu.
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, itu Eko dan Wulan. Sudah tiga hari mereka saling menyalahkan soal tukar shift.
Eko merasa sudah dua kali piket Minggu. Wulan bilang dia sudah minta tukar jauh-jauh hari.
-> question

=== question ===
{p_pronoun} paling dekat dengan mereka berdua. Apa yang {p_pronoun} lakukan? #correct #3
+ [Saya diam saja, Bu. Bukan urusan saya.] -> ignore
+ [Saya bilang ke Eko bahwa Wulan yang benar.] -> side
+ [Saya ajak mereka duduk bertiga, lihat jadwal dua bulan terakhir bersama, lalu usulkan giliran yang adil ke Ibu.] -> mediate

=== ignore ===
#setname #player_name #setchar #player #left #score #M #0
Saya diam saja, Bu. Bukan urusan saya.
#setname #npc_name #setchar #npc #right
Kalau dibiarkan, suasana kerja satu ruangan ikut panas. Kadang rekan perlu penengah.
-> closing

=== side ===
#setname #player_name #setchar #player #left #score #M #2
Saya bilang ke Eko bahwa Wulan yang benar.
#setname #npc_name #setchar #npc #right
Sekarang Eko merasa dikeroyok. Memihak sebelum melihat datanya jarang meredakan masalah.
-> closing

=== mediate ===
#setname #player_name #setchar #player #left #score #M #10 #addscore #R #2
Saya ajak mereka duduk bertiga dan melihat jadwal dua bulan terakhir bersama. Setelah jelas, saya usulkan giliran yang adil ke Ibu.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #60
Data jadwal tidak bisa dibantah, dan keduanya merasa didengar. Usulan {p_pronoun} akan saya pakai.
-> closing

=== closing ===
Terima kasih sudah peduli pada tim, {p_pronoun_mid}. #ending
-> END

=== rescue ===
Coba lagi. Bagaimana supaya keduanya sama-sama merasa didengar? #rescue
-> question
