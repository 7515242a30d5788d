INCLUDE include/bound.ink
// A crew member wants to go ashore before his shore pass is issued.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
Selamat siang, {p_pronoun_mid} {player_name}. Saya agen kapal yang sandar di dermaga satu.
Salah satu awak kami ingin turun ke kota untuk membeli obat. Izin turun darat dari imigrasi baru terbit sore nanti.
-> question

=== question ===
Bisakah dia keluar lewat gerbang sekarang? Hanya satu jam. #correct #3
+ [Silakan, Bu, saya bilang ke petugas gerbang.] -> allow
+ [Tidak bisa, Bu. Silakan tunggu sampai sore.] -> wait
+ [Tanpa izin dia belum boleh keluar, Bu. Tapi kalau obatnya mendesak, saya hubungi klinik terminal atau kita pesankan obatnya diantar ke kapal.] -> help

=== allow ===
#setname #player_name #setchar #player #left #score #L #2
Silakan, Bu, saya bilang ke petugas gerbang.
#setname #npc_name #setchar #npc #right
Terima kasih... Tapi kalau dia diperiksa di kota tanpa izin, kapal kami yang kena sanksi.
-> closing

=== wait ===
#setname #player_name #setchar #player #left #score #P #5
Tidak bisa, Bu. Silakan tunggu sampai sore.
#setname #npc_name #setchar #npc #right
Baik, aturannya jelas. Tapi awak kami sedang sakit, {p_pronoun_mid}. Adakah yang bisa dibantu?
-> closing

=== help ===
#setname #player_name #setchar #player #left #score #P #6 #addscore #L #7
Tanpa izin dia belum boleh keluar, Bu. Tapi kalau obatnya mendesak, saya hubungi klinik terminal, atau kita pesankan obatnya diantar ke kapal.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #60 #prospect
Wah, terima kasih. Kapal kami akan rutin sandar di sini kalau pelayanannya begini.
-> closing

=== closing ===
Sampai bertemu lagi, {p_pronoun_mid}. #ending
-> END

=== rescue ===
Maaf, {p_pronoun_mid}, adakah jalan lain yang tetap sesuai aturan? #rescue
-> question
