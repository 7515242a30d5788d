INCLUDE include/bound.ink
// The stowage data came late; Lina is tempted to skip the weight check to make the deadline.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, data berat kontainer dari agen baru masuk sekarang. Rencana muatnya harus dikirim ke kapal satu jam lagi.
Pemeriksaan silang berat biasanya butuh empat puluh menit. Kalau dilewati, kita selesai tepat waktu.
-> question

=== question ===
Menurut {p_pronoun}, bagaimana? #correct #3
+ [Lewati saja, Bu. Datanya dari agen pasti sudah benar.] -> skip
+ [Kirim rencananya tanpa data berat dulu.] -> partial
+ [Kita bagi dua pemeriksaannya, saya ambil separuh kontainer, supaya selesai dua puluh menit dan tetap diperiksa.] -> split

=== skip ===
#setname #player_name #setchar #player #left #score #M #1
Lewati saja, Bu. Datanya dari agen pasti sudah benar.
#setname #npc_name #setchar #npc #right
Bulan lalu ada satu kontainer yang beratnya dua kali lipat dari yang dilaporkan. Kapal bisa miring kalau salah susun.
-> closing

=== partial ===
#setname #player_name #setchar #player #left #score #P #2
Kirim rencananya tanpa data berat dulu.
#setname #npc_name #setchar #npc #right
Kapal tidak bisa menerima rencana muat tanpa berat. Kita hanya memindahkan masalahnya.
-> closing

=== split ===
#setname #player_name #setchar #player #left #score #M #8 #addscore #K #6
Kita bagi dua pemeriksaannya. Saya ambil separuh kontainer, supaya selesai dua puluh menit dan semuanya tetap diperiksa.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #60
Ide bagus. Ayo mulai, saya ambil nomor satu sampai lima puluh.
-> closing

=== closing ===
Terima kasih, {p_pronoun_mid}. Susunan yang benar membuat kapal selamat sampai tujuan. #ending
-> END

=== rescue ===
Coba pikirkan lagi. Bagaimana caranya cepat tanpa melewati pemeriksaan? #rescue
-> question
