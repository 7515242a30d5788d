INCLUDE include/bound.ink
// An important ship's agent wants to walk onto the quay without a helmet.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, Bu Clara, agen kapal langganan kita, datang meninjau dermaga. Beliau menolak memakai helm, katanya hanya sebentar dan rambutnya baru ditata.
#setname #Bu Clara #setchar #portrait_clara #center
Saya hanya mau lihat kapal kami dari dekat, lima menit saja. Masa harus pakai helm?
-> question

=== question ===
#setname #npc_name #setchar #npc #right
Bu Clara pelanggan penting untuk perusahaan. Apa yang {p_pronoun} sampaikan? #correct #3
+ [Silakan, Bu, lima menit saja. Saya temani dari dekat.] -> allow
+ [Kalau tidak mau pakai helm, silakan pulang saja, Bu.] -> harsh
+ [Mohon maaf, Bu, di dermaga semua orang wajib memakai helm, termasuk kami. Ini helm baru yang bersih. Mari saya antar ke titik pandang terbaik.] -> polite

=== allow ===
#setname #player_name #setchar #player #left #score #L #2
Silakan, Bu, lima menit saja. Saya temani dari dekat.
#setname #npc_name #setchar #npc #right
Benda bisa jatuh dari ketinggian kapan saja, tidak menunggu lima menit. Aturan APD berlaku untuk semua orang.
-> closing

=== harsh ===
#setname #player_name #setchar #player #left #score #K #5
Kalau tidak mau pakai helm, silakan pulang saja, Bu.
#setname #npc_name #setchar #npc #right
Aturannya benar, tapi caranya bisa membuat tamu kita tersinggung. Keselamatan bisa disampaikan dengan sopan.
-> closing

=== polite ===
#setname #player_name #setchar #player #left #score #K #10 #addscore #L #4
Mohon maaf, Bu, di dermaga semua orang wajib memakai helm, termasuk kami. Ini helm baru yang bersih. Mari saya antar ke titik pandang terbaik.
#setname #Bu Clara #setchar #portrait_clara #center
Baiklah kalau semua juga memakai. Wah, dari sini kapalnya kelihatan jelas.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #50
Tegas dan tetap ramah kepada tamu. Begitu caranya.
-> closing

=== closing ===
#setname #npc_name #setchar #npc #right
Terima kasih, {p_pronoun_mid} {player_name}.
Di dermaga, tidak ada pengecualian untuk keselamatan. #ending
-> END

=== rescue ===
Coba lagi, {p_pronoun_mid}. Bagaimana menjaga aturan tanpa menyinggung tamu? #rescue
-> question
