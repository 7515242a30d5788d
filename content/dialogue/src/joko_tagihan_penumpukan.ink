INCLUDE include/bound.ink
// Joko cannot pay a storage bill in full this week and wants the container released anyway.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
Selamat siang, {p_pronoun_mid} {player_name}. Saya mau bicara soal tagihan penumpukan kontainer saya.
Bulan ini arus kas saya sedang seret. Saya minta kontainernya dikeluarkan dulu, bayarnya minggu depan. Saya kan pelanggan lama.
#setname #player_name #setchar #player #left
Saya mengerti, Pak Joko. Saya lihat dulu catatannya.
#hidename #hidechar
Menurut aturan, kontainer baru boleh keluar setelah tagihan lunas atau ada jaminan pembayaran yang disetujui bagian keuangan.
-> question

=== question ===
#setname #npc_name #setchar #npc #right
Jadi bagaimana, {p_pronoun_mid}? Bisa dibantu? #correct #2
+ [Bisa, Pak. Untuk pelanggan lama saya keluarkan dulu.] -> release
+ [Aturannya harus lunas atau ada jaminan, Pak. Mari saya antar ke bagian keuangan untuk mengajukan jaminan pembayaran hari ini.] -> guarantee
+ [Tidak bisa, Pak. Silakan kembali kalau sudah lunas.] -> reject

=== release ===
#setname #player_name #setchar #player #left #score #L #3
Bisa, Pak. Untuk pelanggan lama saya keluarkan dulu.
#setname #npc_name #setchar #npc #right
Terima kasih banyak! ...Tapi apa {p_pronoun} tidak akan kena masalah nanti?
-> closing

=== guarantee ===
#setname #player_name #setchar #player #left #score #P #8 #addscore #L #6
Aturannya harus lunas atau ada jaminan, Pak. Mari saya antar ke bagian keuangan untuk mengajukan jaminan pembayaran hari ini, supaya kontainernya bisa keluar sore ini juga.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #60 #prospect
Wah, ternyata ada jalannya. Kalau pelayanannya begini, kontrak bulan depan saya perpanjang di sini.
-> closing

=== reject ===
#setname #player_name #setchar #player #left #score #P #4
Tidak bisa, Pak. Silakan kembali kalau sudah lunas.
#setname #npc_name #setchar #npc #right
Ya sudah. Saya pikir-pikir dulu apakah tetap memakai terminal ini.
-> closing

=== closing ===
#hidename #hidechar
Pak Joko melangkah ke luar ruangan.
Urusan tagihan hari ini selesai. #ending
-> END

=== rescue ===
#setname #npc_name #setchar #npc #right
Maaf, {p_pronoun_mid}, saya kurang paham. Bisa dijelaskan lagi pilihannya? #rescue
-> question
