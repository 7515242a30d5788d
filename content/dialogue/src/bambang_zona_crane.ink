INCLUDE include/bound.ink
// A colleague cuts under a suspended load to save a few minutes.
-> start

=== start ===
#hidename #hidechar
Sebuah crane sedang mengangkat kontainer. Seorang rekan berjalan memotong di bawah muatan yang tergantung, supaya tidak perlu memutar.
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, {p_pronoun} lihat itu? Itu Gilang dari bagian tally. Dia sering begitu kalau terburu-buru.
-> question

=== question ===
Apa yang {p_pronoun} lakukan sekarang? #correct #2
+ [Biarkan saja, Pak. Toh dia sudah sampai di seberang.] -> ignore
+ [Saya beri isyarat operator untuk berhenti, lalu saya bicara baik-baik dengan Gilang soal jalur pejalan kaki.] -> stop
+ [Saya foto dia dan kirim ke grup kantor supaya kapok.] -> shame

=== ignore ===
#setname #player_name #setchar #player #left #score #K #0
Biarkan saja, Pak. Toh dia sudah sampai di seberang.
#setname #npc_name #setchar #npc #right
Kali ini selamat. Lain kali belum tentu. Membiarkan sama saja ikut mengizinkan.
-> closing

=== stop ===
#setname #player_name #setchar #player #left #score #K #10 #addscore #M #4
Saya beri isyarat operator untuk berhenti dulu, lalu saya bicara baik-baik dengan Gilang soal jalur pejalan kaki.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #60
Bagus. Menegur dengan baik itu tanda kita peduli pada rekan, bukan mencari kesalahannya.
-> closing

=== shame ===
#setname #player_name #setchar #player #left #score #K #3
Saya foto dia dan kirim ke grup kantor supaya kapok.
#setname #npc_name #setchar #npc #right
Dia malu, tapi belum tentu paham. Dan crane tadi tetap bekerja di atas orang. Hentikan bahayanya dulu.
-> closing

=== closing ===
Di bawah muatan yang tergantung, tidak ada yang boleh lewat. Siapa pun. #ending
-> END

=== rescue ===
Coba pikirkan lagi. Apa yang harus dihentikan lebih dulu? #rescue
-> question
