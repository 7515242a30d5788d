INCLUDE include/bound.ink
// Hendra asks why last night's unloading report is late. The honest answer admits the slip.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
Selamat pagi, {p_pronoun_mid} {player_name}. Silakan duduk sebentar.
Laporan bongkar muat kapal semalam belum ada di meja saya. Padahal pagi ini saya harus melapor ke direksi.
#setname #player_name #setchar #player #left
Baik, Pak Hendra. Saya periksa dulu.
#hidename #hidechar
Anda teringat: laporan itu sudah selesai sejak semalam, tetapi lupa Anda kirim karena terburu-buru pulang.
-> question

=== question ===
#setname #npc_name #setchar #npc #right
Jadi, apa yang terjadi dengan laporannya? #correct #2
+ [Operator crane terlambat menyerahkan data, Pak.] -> blame
+ [Saya lupa mengirimnya, Pak. Akan saya kirim sekarang juga.] -> honest
+ [Sistem pelaporan sedang bermasalah sejak semalam.] -> excuse

=== blame ===
#setname #player_name #setchar #player #left #score #R #0 #addscore #M #-2
Operator crane terlambat menyerahkan data, Pak. Saya jadi menunggu.
#setname #npc_name #setchar #npc #right
Hmm. Nanti saya tanyakan langsung ke operatornya. Semoga datanya cocok dengan cerita {p_pronoun}.
-> closing

=== honest ===
#setname #player_name #setchar #player #left #score #R #10 #addcoins #50
Saya lupa mengirimnya, Pak. Laporannya sudah jadi, akan saya kirim sekarang juga.
#setname #npc_name #setchar #npc_happy #right #intimacy #2
Terima kasih sudah berterus terang. Kesalahan kecil yang diakui lebih mudah diperbaiki daripada yang ditutupi.
-> closing

=== excuse ===
#setname #player_name #setchar #player #left #score #R #1 #addscore #P #1
Sistem pelaporan sedang bermasalah sejak semalam, Pak.
#setname #npc_name #setchar #npc_worried #right
Begitu? Tim TI tidak melaporkan gangguan apa pun. Tolong dicek lagi, ya.
-> closing

=== closing ===
Kirim laporannya sebelum pukul sembilan. Terima kasih, {p_pronoun_mid} {player_name}. #ending
-> END

=== rescue ===
Tunggu, {p_pronoun_mid}. Coba pikirkan lagi jawaban {p_pronoun} baik-baik. #rescue
-> question
