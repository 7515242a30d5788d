INCLUDE include/bound.ink
// Marketing asks for a discount to be entered today, before the manager has signed it.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, bagian pemasaran minta diskon sepuluh persen untuk pelanggan baru dimasukkan ke sistem hari ini.
Katanya Pak Hendra sudah setuju lewat telepon, tapi formulir persetujuannya belum ditandatangani. Beliau sedang dinas ke luar kota sampai Jumat.
-> question

=== question ===
Tagihannya harus terbit sore ini. Bagaimana sebaiknya? #correct #3
+ [Masukkan saja. Pak Hendra sudah setuju, tanda tangan bisa menyusul.] -> enter
+ [Tolak saja permintaannya, prosedur tetap prosedur.] -> refuse
+ [Minta persetujuan tertulis Pak Hendra lewat email resmi dulu, baru diskonnya dimasukkan; formulir asli menyusul.] -> written

=== enter ===
#setname #player_name #setchar #player #left #score #M #2
Masukkan saja. Pak Hendra sudah setuju, tanda tangan bisa menyusul.
#setname #npc_name #setchar #npc #right
Kalau nanti ternyata yang disetujui lima persen, siapa yang menanggung? Persetujuan lisan tidak bisa diperiksa auditor.
-> closing

=== refuse ===
#setname #player_name #setchar #player #left #score #P #5
Tolak saja permintaannya. Prosedur tetap prosedur.
#setname #npc_name #setchar #npc #right
Prosedurnya terjaga, tapi pelanggan baru menunggu. Sebenarnya ada cara resmi yang lebih cepat.
-> closing

=== written ===
#setname #player_name #setchar #player #left #score #P #10 #addscore #L #3
Kita minta persetujuan tertulis Pak Hendra lewat email resmi dulu. Setelah ada, diskonnya dimasukkan. Formulir aslinya ditandatangani saat beliau kembali.
#setname #npc_name #setchar #npc #right #intimacy #1 #addcoin #50
Bagus, ada jejak tertulis dan pelanggan tetap dilayani tepat waktu. Saya kirim emailnya sekarang.
-> closing

=== closing ===
Terima kasih, {p_pronoun_mid} {player_name}. #ending
-> END

=== rescue ===
Coba lagi. Adakah cara yang tetap resmi tapi tidak membuat pelanggan menunggu? #rescue
-> question
