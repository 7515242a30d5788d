INCLUDE include/bound.ink
// The seal on a container Rudi is about to haul is broken.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, segel kontainer yang mau saya angkut ini rusak. Nomor segelnya juga beda dengan yang di surat jalan.
Pemilik barangnya menelepon terus minta cepat. Katanya segel rusak itu biasa.
-> question

=== question ===
Apa yang harus saya lakukan? #correct #1
+ [Jangan diangkut dulu, Pak. Kita foto segelnya, buat berita acara, dan panggil petugas pemeriksa sebelum kontainer keluar.] -> report
+ [Angkut saja, Pak, nanti kita catat belakangan.] -> haul
+ [Ganti saja segelnya dengan segel cadangan kita.] -> replace

=== report ===
#setname #player_name #setchar #player #left #score #P #10 #addscore #R #4
Jangan diangkut dulu, Pak. Kita foto segelnya, buat berita acara, dan panggil petugas pemeriksa sebelum kontainer keluar.
#setname #npc_name #setchar #npc #right #intimacy #1 #addcoins #60
Siap. Kalau ada barang yang hilang, setidaknya jelas bukan hilang di tangan saya.
-> closing

=== haul ===
#setname #player_name #setchar #player #left #score #L #2
Angkut saja, Pak, nanti kita catat belakangan.
#setname #npc_name #setchar #npc #right
Kalau sampai gudang isinya kurang, saya dan {p_pronoun} yang dicurigai. Tidak ada bukti kondisi awalnya.
-> closing

=== replace ===
#setname #player_name #setchar #player #left #score #P #0
Ganti saja segelnya dengan segel cadangan kita.
#setname #npc_name #setchar #npc #right
Itu sama saja menghapus bukti, {p_pronoun_mid}. Saya tidak mau ikut.
-> closing

=== closing ===
Segel itu janji bahwa barangnya utuh. Kalau rusak, harus tercatat. #ending
-> END

=== rescue ===
Coba pikirkan lagi, {p_pronoun_mid}. Apa yang melindungi kita kalau nanti ada barang hilang? #rescue
-> question
