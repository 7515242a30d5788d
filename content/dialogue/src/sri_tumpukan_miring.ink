INCLUDE include/bound.ink
// A container stack in the yard leans; a truck is waiting for the top box.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, tumpukan di blok C lima terlihat miring. Sepertinya twistlock di tingkat dua tidak terkunci.
Truk Pak Slamet sudah menunggu kontainer paling atas dari tadi.
-> question

=== question ===
Apa yang kita lakukan lebih dulu? #correct #3
+ [Ambil kontainer atasnya cepat-cepat, baru kita periksa.] -> grab
+ [Biarkan saja, tumpukannya sudah begitu dari kemarin.] -> ignore
+ [Kita pasang batas aman di sekeliling blok, minta truk menunggu di luar, dan panggil petugas K3 untuk memeriksa.] -> cordon

=== grab ===
#setname #player_name #setchar #player #left #score #L #2
Ambil kontainer atasnya cepat-cepat, baru kita periksa.
#setname #npc_name #setchar #npc #right
Mengangkat dari tumpukan yang miring bisa membuat semuanya roboh. Truk dan sopirnya ada di sebelahnya.
-> closing

=== ignore ===
#setname #player_name #setchar #player #left #score #K #0
Biarkan saja, tumpukannya sudah begitu dari kemarin.
#setname #npc_name #setchar #npc #right
Justru karena sudah dari kemarin, bahayanya makin besar. Angin malam bisa mendorongnya.
-> closing

=== cordon ===
#setname #player_name #setchar #player #left #score #K #10 #addscore #P #3
Kita pasang batas aman di sekeliling blok, minta truk menunggu di luar, dan panggil petugas K3 untuk memeriksa.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #50
Baik. Saya kabari Pak Slamet. Lebih baik dia menunggu setengah jam daripada tertimpa.
-> closing

=== closing ===
Menumpuk itu soal seimbang. Satu yang miring, semua ikut goyah. #ending
-> END

=== rescue ===
Coba lagi. Siapa yang harus kita jauhkan dari tumpukan itu dulu? #rescue
-> question
