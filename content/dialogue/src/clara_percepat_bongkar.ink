INCLUDE include/bound.ink
// The vessel must sail at midnight; Clara asks for faster discharge. Paid options are offered.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, kapal kami harus berangkat tengah malam. Dengan kecepatan bongkar sekarang, kami baru selesai pukul dua pagi.
Apakah ada cara untuk mempercepat?
-> question

=== question ===
#setname #npc_name #setchar #npc #right
Dengan regu yang ada sekarang, apa yang bisa {p_pronoun} janjikan? #correct #2
+ [Pasti selesai tengah malam, Bu. Saya suruh regu bekerja lebih cepat.] -> rush
+ [Saya belum bisa menjanjikan tengah malam, Bu. Saya kirim perkiraan jam selesai setiap jam, dan segera kabari kalau ada peluang lebih cepat.] -> honest
+ [Itu urusan regu bongkar, Bu, bukan saya.] -> pass

=== rush ===
#setname #player_name #setchar #player #left #score #L #2
Pasti selesai tengah malam, Bu. Saya suruh regu bekerja lebih cepat.
#setname #npc_name #setchar #npc #right
Bekerja terburu-buru di malam hari? Saya tidak mau kapal kami jadi penyebab kecelakaan.
-> offers

=== honest ===
#setname #player_name #setchar #player #left #score #L #8 #addscore #R #5
Saya belum bisa menjanjikan tengah malam, Bu. Saya kirim perkiraan jam selesai setiap jam, dan segera kabari kalau ada peluang lebih cepat.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #50
Perkiraan yang jujur membantu saya mengatur nakhoda dan pandu. Terima kasih.
-> offers

=== pass ===
#setname #player_name #setchar #player #left #score #L #0
Itu urusan regu bongkar, Bu, bukan saya.
#setname #npc_name #setchar #npc #right
Saya kira {p_pronoun} koordinatornya. Kalau begitu, dengan siapa saya bicara?
-> offers

=== offers ===
#setname #player_name #setchar #player #left
Selain itu, ada beberapa layanan tambahan yang bisa saya ajukan, Bu. #option0 #Tambah satu regu lembur #200 koin
Satu lagi, kalau crane cadangan sedang kosong. #option1 #Pakai crane cadangan #100 koin
Layanan ketiga tidak memakai biaya, hanya mengatur ulang urutan bongkar. #option2 #Atur ulang urutan bongkar #0 koin
Kalau truk penjemputnya menumpuk, gerbang kedua bisa dibuka. #option3 #Buka gerbang truk kedua #50 koin
Silakan pilih di layar kalau Ibu mau, atau kita jalan dengan rencana tadi. #special_option #4
-> closing

=== node_option_0 ===
#setname #player_name #setchar #player #left #addcoins #-200 #score #M #6
Saya ajukan satu regu lembur ke Pak Darto. Dengan dua regu, bongkarnya bisa selesai sebelum tengah malam.
#setname #npc_name #setchar #npc #right #intimacy #1
Terima kasih. Tolong pastikan regu tambahannya tetap istirahat bergantian, ya.
-> closing

=== node_option_1 ===
#setname #player_name #setchar #player #left #addcoin #-100 #score #L #5
Crane cadangan kosong malam ini. Saya minta Pak Wahyu memeriksanya dulu, lalu kita pakai untuk palka belakang.
#setname #npc_name #setchar #npc #right #intimacy #1
Bagus sekali. Dua crane, dua palka sekaligus.
-> closing

=== node_option_2 ===
#setname #player_name #setchar #player #left #score #M #8 #addscore #P #3
Kita atur ulang urutan bongkarnya: kontainer yang paling dekat dengan gerbang lebih dulu, supaya truk tidak saling menunggu.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #40
Tanpa biaya dan lebih cepat. Ide yang cerdas, {p_pronoun_mid}.
-> closing

=== node_option_3 ===
#setname #player_name #setchar #player #left #addcoins #-50 #score #P #4
Saya ajukan pembukaan gerbang truk kedua ke petugas gerbang, lengkap dengan petugas pemeriksanya.
#setname #npc_name #setchar #npc #right #intimacy #1
Truk tidak lagi antre sampai ke jalan raya. Terima kasih.
-> closing

=== closing ===
#hidename #hidechar
Anda mencatat permintaan agen kapal dan mengabarkannya ke dermaga.
Kapal itu akhirnya berangkat dengan selamat. #ending
-> END

=== rescue ===
#setname #npc_name #setchar #npc #right
Maaf, {p_pronoun_mid}. Saya butuh jawaban yang bisa saya sampaikan ke nakhoda. #rescue
-> question
