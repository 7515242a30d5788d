INCLUDE include/bound.ink
// A customer paid the same invoice twice and has not noticed.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, lihat ini. PT Samudra Jaya membayar faktur yang sama dua kali bulan lalu.
Nilainya lumayan besar. Mereka sepertinya belum sadar, dan laporan penerimaan kita bulan ini jadi terlihat bagus.
-> question

=== question ===
Menurut {p_pronoun}, apa yang kita lakukan dengan kelebihan bayar ini? #correct #2
+ [Biarkan saja dulu. Kalau mereka tidak menanyakan, anggap saja rezeki.] -> keep
+ [Kita catat sebagai kelebihan bayar dan kabari mereka hari ini, lalu tawarkan pengembalian atau dipotong ke tagihan berikutnya.] -> report
+ [Kita tunggu akhir tahun saja, supaya laporan bulan ini tetap bagus.] -> delay

=== keep ===
#setname #player_name #setchar #player #left #score #R #0
Biarkan saja dulu. Kalau mereka tidak menanyakan, anggap saja rezeki.
#setname #npc_name #setchar #npc #right
Itu uang pelanggan, {p_pronoun_mid}, bukan rezeki kita. Kalau ketahuan saat audit, kepercayaan mereka hilang.
-> closing

=== report ===
#setname #player_name #setchar #player #left #score #R #10 #addscore #L #3
Kita catat sebagai kelebihan bayar dan kabari mereka hari ini. Kita tawarkan pengembalian atau dipotong ke tagihan berikutnya, sesuai pilihan mereka.
#setname #npc_name #setchar #npc #right #intimacy #1 #addcoins #50
Setuju. Saya siapkan suratnya, {p_pronoun} yang menelepon bagian keuangan mereka, ya.
-> closing

=== delay ===
#setname #player_name #setchar #player #left #score #R #2
Kita tunggu akhir tahun saja, supaya laporan bulan ini tetap bagus.
#setname #npc_name #setchar #npc #right
Laporan yang bagus karena uang orang lain bukan laporan yang jujur. Lebih cepat dikembalikan, lebih baik.
-> closing

=== closing ===
Terima kasih sudah mau repot, {p_pronoun_mid}. #ending
-> END

=== rescue ===
Bayangkan kalau kita yang membayar dua kali. Coba pilih lagi. #rescue
-> question
