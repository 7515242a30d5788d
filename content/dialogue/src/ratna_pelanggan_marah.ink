INCLUDE include/bound.ink
// A customer's invoice carries a wrong storage charge, and the mistake is the terminal's.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, Ibu Fitri datang lagi soal tagihan penumpukan.
Saya sudah cek: kontainernya keluar tanggal lima, tapi di sistem tercatat tanggal delapan. Jadi tagihannya lebih tiga hari, dan itu kesalahan input kita.
#setname #Bu Fitri #setchar #portrait_fitri_angry #center
Saya tidak mau bayar untuk hari yang kontainer saya sudah tidak ada di sini!
-> question

=== question ===
#setname #npc_name #setchar #npc #right
Apa yang sebaiknya kita sampaikan kepada Bu Fitri? #correct #1
+ [Ibu benar, ada kesalahan input dari kami. Kami mohon maaf, tagihannya kami koreksi hari ini.] -> admit
+ [Sistem kami mencatat tanggal delapan, Bu. Kami harus ikut sistem.] -> system
+ [Kami beri potongan lima puluh persen saja sebagai jalan tengah, ya, Bu.] -> bargain

=== admit ===
#setname #player_name #setchar #player #left #score #L #8 #addscore #R #5
Ibu benar, ada kesalahan input dari kami. Kami mohon maaf. Tagihannya kami koreksi hari ini dan salinannya kami kirim ke email Ibu.
#setname #Bu Fitri #setchar #portrait_fitri_happy #center #prospect
Baik. Kalau begini caranya, saya tenang menaruh kontainer di sini lagi bulan depan.
#setname #npc_name #setchar #npc_happy #right #addcoins #60
Mengakui kesalahan di depan pelanggan memang tidak enak, tapi itulah yang membuat pelanggan kembali.
-> closing

=== system ===
#setname #player_name #setchar #player #left #score #P #1
Sistem kami mencatat tanggal delapan, Bu. Kami harus ikut sistem.
#setname #npc_name #setchar #npc_worried #right
Sistemnya salah karena kita salah mengisi, {p_pronoun_mid}. Bersembunyi di balik sistem tidak menyelesaikan apa pun.
-> closing

=== bargain ===
#setname #player_name #setchar #player #left #score #L #3
Kami beri potongan lima puluh persen saja sebagai jalan tengah, ya, Bu.
#setname #npc_name #setchar #npc_worried #right
Kenapa setengah, kalau seluruh tiga hari itu memang salah kita? Bu Fitri berhak atas koreksi penuh.
-> closing

=== closing ===
Saya urus koreksinya dengan bagian keuangan. Terima kasih, {p_pronoun_mid}. #ending
-> END

=== rescue ===
Ingat, kesalahannya ada di pihak kita. Coba pilih lagi. #rescue
-> question
