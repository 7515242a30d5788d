INCLUDE include/bound.ink
// Joko needs his shipment loaded first; the player can offer paid services or plain honesty.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, barang saya harus masuk kapal yang berangkat besok pagi. Pembeli saya di Surabaya sudah menunggu.
Sekarang antrean muatnya panjang. Bisa kontainer saya didahulukan?
#setname #player_name #setchar #player #left
Mohon maaf, Pak, urutan muat berlaku sama untuk semua pelanggan.
-> question

=== question ===
#setname #npc_name #setchar #npc #right
Dengan antrean biasa, apa yang bisa {p_pronoun} janjikan ke saya? #correct #1
+ [Saya tidak bisa menjanjikan jam pastinya, Pak, tapi saya pantau dan kabari Bapak setiap dua jam.] -> honest
+ [Tenang, Pak, pasti masuk. Saya jamin.] -> promise
+ [Coba Bapak bicara langsung dengan mandor di dermaga.] -> pass

=== honest ===
#setname #player_name #setchar #player #left #score #L #10 #addscore #R #3
Saya tidak bisa menjanjikan jam pastinya, Pak, tapi saya pantau antreannya dan kabari Bapak setiap dua jam.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #50
Baik. Saya lebih suka kabar yang jujur daripada janji kosong.
-> offers

=== promise ===
#setname #player_name #setchar #player #left #score #L #2
Tenang, Pak, pasti masuk. Saya jamin.
#setname #npc_name #setchar #npc #right
Saya pegang janji {p_pronoun}, ya. Kalau besok barang saya tertinggal, saya tidak mau tahu.
-> offers

=== pass ===
#setname #player_name #setchar #player #left #score #L #1
Coba Bapak bicara langsung dengan mandor di dermaga.
#setname #npc_name #setchar #npc #right
Jadi saya harus ke sana sendiri? Saya kira {p_pronoun} bisa membantu.
-> offers

=== offers ===
#setname #player_name #setchar #player #left
Kalau Bapak perlu lebih cepat, ada dua layanan resmi dengan biaya tambahan. #option0 #Layanan muat ekspres #150 koin
Atau kalau Bapak mau, kami bisa percepat pemeriksaan dokumennya saja. #option1 #Pemeriksaan dokumen kilat #50 koin
Silakan pilih salah satu di layar, atau kita lanjutkan sesuai antrean biasa. #special_option #2
-> closing

=== node_option_0 ===
#setname #player_name #setchar #player #left #addcoins #-150 #score #L #6
Baik, Pak. Saya daftarkan layanan muat ekspres. Kontainer Bapak masuk jadwal muat pertama malam ini.
#setname #npc_name #setchar #npc #right #intimacy #1 #prospect
Terima kasih. Biayanya sepadan kalau pembeli saya tidak kecewa.
-> closing

=== node_option_1 ===
#setname #player_name #setchar #player #left #addcoin #-50 #score #P #4
Baik, Pak. Dokumennya kami periksa dalam satu jam, supaya kontainer siap begitu gilirannya tiba.
#setname #npc_name #setchar #npc #right #intimacy #1
Bagus, satu urusan selesai lebih cepat.
-> closing

=== closing ===
#hidename #hidechar
Anda mencatat permintaan Pak Joko di buku layanan.
Semoga kapalnya berangkat tepat waktu. #ending
-> END

=== rescue ===
#setname #npc_name #setchar #npc #right
Sebentar, {p_pronoun_mid}. Saya ingin jawaban yang bisa saya pegang. #rescue
-> question
