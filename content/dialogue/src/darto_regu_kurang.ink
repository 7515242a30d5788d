INCLUDE include/bound.ink
// Darto's crew is two people short; the neighbouring crew is idle.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, dua anggota regu saya izin sakit. Kapal di dermaga dua harus selesai dibongkar sore ini.
Regu sebelah sedang menunggu kapal yang baru datang malam nanti. Tapi mandornya bukan saya.
-> question

=== question ===
Apa usul {p_pronoun}? #correct #1
+ [Saya bicarakan dengan mandor regu sebelah dan pengawas shift, supaya dua orangnya membantu sampai kapal mereka datang.] -> ask
+ [Regu Bapak bekerja lebih keras saja, tanpa istirahat.] -> push
+ [Panggil saja dua orang dari regu sebelah langsung, tidak usah bilang mandornya.] -> poach

=== ask ===
#setname #player_name #setchar #player #left #score #M #10 #addscore #P #3
Saya bicarakan dengan mandor regu sebelah dan pengawas shift, supaya dua orangnya membantu sampai kapal mereka datang.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #60
Bagus. Nanti kalau mereka yang kekurangan orang, regu saya gantian membantu.
-> closing

=== push ===
#setname #player_name #setchar #player #left #score #M #1
Regu Bapak bekerja lebih keras saja, tanpa istirahat.
#setname #npc_name #setchar #npc #right
Orang yang capek lebih mudah celaka. Saya tidak mau mengorbankan regu saya.
-> closing

=== poach ===
#setname #player_name #setchar #player #left #score #M #3
Panggil saja dua orang dari regu sebelah langsung, tidak usah bilang mandornya.
#setname #npc_name #setchar #npc #right
Nanti mandornya mencari orangnya dan kita bertengkar di dermaga. Bicara dulu itu lebih cepat, {p_pronoun_mid}.
-> closing

=== closing ===
Kerja bongkar itu kerja bersama. Tidak ada regu yang bisa sendirian. #ending
-> END

=== rescue ===
Coba lagi, {p_pronoun_mid}. Bagaimana caranya supaya kedua regu sama-sama untung? #rescue
-> question
