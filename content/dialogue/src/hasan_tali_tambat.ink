INCLUDE include/bound.ink
// A mooring line on the tug is frayed, and spares are in the warehouse across the port.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, coba lihat tali tambat ini. Seratnya sudah banyak yang putus.
Tali cadangan ada di gudang seberang. Mengambilnya butuh empat puluh menit, padahal kapal berikutnya masuk setengah jam lagi.
-> question

=== question ===
Apa yang kita lakukan? #correct #2
+ [Pakai saja dulu, Pak, masih kuat untuk sekali lagi.] -> use
+ [Tali itu kita tandai tidak layak dan tidak dipakai. Saya minta kapal tunda kedua menggantikan sementara, sambil tali cadangan diambil.] -> replace
+ [Kita sambung saja bagian yang putus.] -> patch

=== use ===
#setname #player_name #setchar #player #left #score #K #0
Pakai saja dulu, Pak, masih kuat untuk sekali lagi.
#setname #npc_name #setchar #npc #right
Tali yang putus saat menarik bisa melecut seperti cambuk. Awak di geladak bisa celaka.
-> closing

=== replace ===
#setname #player_name #setchar #player #left #score #K #8 #addscore #M #6
Tali itu kita tandai tidak layak dan tidak dipakai. Saya minta kapal tunda kedua menggantikan sementara, sambil tali cadangan diambil.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #50
Setuju. Kapal tunda kedua memang sedang menganggur. Saya kabari nakhodanya.
-> closing

=== patch ===
#setname #player_name #setchar #player #left #score #K #2
Kita sambung saja bagian yang putus.
#setname #npc_name #setchar #npc #right
Sambungan darurat bukan untuk menarik kapal besar. Kekuatannya tinggal separuh.
-> closing

=== closing ===
Peralatan yang rusak dilaporkan, bukan dipaksakan. Mau latihan menuntun kapal nanti? #ending
-> END

=== rescue ===
Coba lagi, {p_pronoun_mid}. Apa yang terjadi kalau tali itu putus saat menarik? #rescue
-> question
