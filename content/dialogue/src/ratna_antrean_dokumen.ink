INCLUDE include/bound.ink
// The document counter queue is long; a familiar customer asks to skip it.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
Antrean loket dokumen hari ini panjang sekali, {p_pronoun_mid}. Ada dua puluh orang lebih.
#setname #Pak Joko #setchar #portrait_joko #center
{p_pronoun_mid} {player_name}, kita kan sudah kenal lama. Tolong dokumen saya diproses duluan, ya. Cuma sebentar.
-> question

=== question ===
#setname #npc_name #setchar #npc #right
Pak Joko pelanggan lama kita. Bagaimana {p_pronoun} menjawabnya? #correct #3
+ [Tentu, Pak. Sini dokumennya, saya selipkan di depan.] -> skip
+ [Maaf, Pak, saya sedang sibuk. Silakan antre saja.] -> cold
+ [Mohon maaf, Pak, antrean berlaku untuk semua. Saya bantu periksa kelengkapannya sekarang supaya nanti di loket langsung selesai.] -> fair

=== skip ===
#setname #player_name #setchar #player #left #score #L #2
Tentu, Pak. Sini dokumennya, saya selipkan di depan.
#setname #npc_name #setchar #npc #right
Pelanggan lain melihatnya, {p_pronoun_mid}. Satu orang senang, dua puluh orang kecewa.
-> closing

=== cold ===
#setname #player_name #setchar #player #left #score #P #2
Maaf, Pak, saya sedang sibuk. Silakan antre saja.
#setname #npc_name #setchar #npc #right
Aturannya benar, tapi caranya bisa lebih hangat. Pelanggan lama juga ingin merasa dihargai.
-> closing

=== fair ===
#setname #player_name #setchar #player #left #score #L #10 #addscore #P #3
Mohon maaf, Pak, antrean berlaku untuk semua. Saya bantu periksa kelengkapannya sekarang, supaya nanti di loket langsung selesai.
#setname #Pak Joko #setchar #portrait_joko #center
Wah, ternyata surat kuasanya belum saya tanda tangani. Untung diperiksa dulu. Terima kasih.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoin #40
Adil untuk semua, dan tetap membantu. Itu layanan yang kita mau.
-> closing

=== closing ===
Ayo, antreannya masih panjang. Terima kasih, {p_pronoun_mid}. #ending
-> END

=== rescue ===
Coba lagi. Bagaimana caranya tetap adil tanpa membuat Pak Joko kecewa? #rescue
-> question
