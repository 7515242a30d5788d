INCLUDE include/bound.ink
// Fitri's container was dented in the yard; she wants to know who pays.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, kontainer saya penyok di sisi kanan. Waktu masuk terminal kemarin masih mulus, ada fotonya di surat serah terima.
Siapa yang bertanggung jawab? Isinya barang elektronik!
-> question

=== question ===
Saya minta jawaban yang jelas. #correct #2
+ [Mungkin sudah penyok dari kapal, Bu. Bukan tanggung jawab kami.] -> deny
+ [Saya mohon maaf, Bu. Kita periksa bersama sekarang, saya buat berita acara kerusakan, dan saya kabari Ibu hasil pemeriksaan isinya serta langkah klaimnya hari ini.] -> own
+ [Ibu langsung saja ke kantor pusat untuk klaim.] -> pass

=== deny ===
#setname #player_name #setchar #player #left #score #L #0
Mungkin sudah penyok dari kapal, Bu. Bukan tanggung jawab kami.
#setname #npc_name #setchar #npc #right
Fotonya jelas, {p_pronoun_mid}. Kemarin masih mulus. Saya kecewa sekali.
-> closing

=== own ===
#setname #player_name #setchar #player #left #score #L #10 #addscore #P #3
Saya mohon maaf, Bu. Kita periksa bersama sekarang, saya buat berita acara kerusakan, dan saya kabari Ibu hasil pemeriksaan isinya serta langkah klaimnya hari ini.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #60 #prospect
Baik. Setidaknya ada yang mau bertanggung jawab dan jelas langkahnya.
-> closing

=== pass ===
#setname #player_name #setchar #player #left #score #L #2
Ibu langsung saja ke kantor pusat untuk klaim.
#setname #npc_name #setchar #npc #right
Kantor pusat akan bertanya hal yang sama. Kenapa tidak diperiksa di sini saja, selagi kontainernya ada?
-> closing

=== closing ===
#hidename #hidechar
Anda mencatat nomor kontainer dan memanggil surveyor.
Urusan hari ini tercatat dengan rapi. #ending
-> END

=== rescue ===
#setname #npc_name #setchar #npc #right
Saya tunggu, {p_pronoun_mid}. Apa yang akan {p_pronoun} lakukan untuk saya? #rescue
-> question
