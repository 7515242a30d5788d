INCLUDE include/bound.ink
// Hendra wants a better-looking productivity figure for the monthly meeting.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, minggu depan ada rapat kinerja bulanan dengan kantor pusat.
Angka produktivitas bongkar kita bulan ini dua puluh dua boks per jam. Targetnya dua puluh lima.
Kalau dibulatkan jadi dua puluh lima saja, rasanya tidak ada yang akan memeriksa. Lagi pula bulan depan pasti naik.
-> question

=== question ===
Bagaimana menurut {p_pronoun}, kita tulis dua puluh lima saja? #correct #3
+ [Baik, Pak. Saya ubah angkanya di laporan.] -> comply
+ [Saya tulis dua puluh lima, tapi saya beri catatan kecil di lampiran.] -> half
+ [Sebaiknya kita laporkan apa adanya, lalu sertakan rencana perbaikannya.] -> honest

=== comply ===
#setname #player_name #setchar #player #left #score #M #2
Baik, Pak. Saya ubah angkanya di laporan.
#setname #npc_name #setchar #npc #right
Hmm... Sebenarnya saya sedang menguji. Angka yang dipoles hari ini jadi masalah besar bulan depan.
-> closing

=== half ===
#setname #player_name #setchar #player #left #score #R #3 #addscore #P #2
Saya tulis dua puluh lima, tapi saya beri catatan kecil di lampiran, Pak.
#setname #npc_name #setchar #npc #right
Catatan di lampiran jarang dibaca. Kalau angkanya keliru, tetap saja keliru.
-> closing

=== honest ===
#setname #player_name #setchar #player #left #score #R #10 #addcoin #40
Sebaiknya kita laporkan apa adanya, Pak. Kita jelaskan penyebabnya, misalnya dua hari crane tiga rusak, lalu sertakan rencana perbaikannya.
#setname #npc_name #setchar #npc #right #intimacy #3
Itu jawaban yang saya harapkan. Tolong siapkan rencana perbaikannya bersama tim, ya.
-> closing

=== closing ===
Data yang jujur membuat keputusan kita tepat. Terima kasih, {p_pronoun_mid}. #ending
-> END

=== rescue ===
Pikirkan sekali lagi. Apa akibatnya kalau angka itu dibaca kantor pusat? #rescue
-> question
