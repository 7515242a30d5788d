INCLUDE include/bound.ink
// The signalman's hand signals are unclear and the radio is noisy.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, dari kabin saya, isyarat tangan juru sinyal di bawah tidak jelas. Radionya juga berdesis.
Kontainernya sudah terangkat setengah. Saya menebak dia minta diturunkan ke kiri.
-> question

=== question ===
Menurut {p_pronoun}, saya harus bagaimana? #correct #2
+ [Ikuti saja tebakan Bapak, biasanya benar.] -> guess
+ [Tahan muatannya di tempat, jangan bergerak sampai isyaratnya jelas. Saya turun dan ganti radionya dengan yang cadangan.] -> hold
+ [Turunkan cepat supaya tidak lama tergantung.] -> rush

=== guess ===
#setname #player_name #setchar #player #left #score #M #1
Ikuti saja tebakan Bapak, biasanya benar.
#setname #npc_name #setchar #npc #right
Biasanya benar belum tentu kali ini benar. Di bawah sana ada orang.
-> closing

=== hold ===
#setname #player_name #setchar #player #left #score #K #10 #addscore #M #4
Tahan muatannya di tempat, jangan bergerak sampai isyaratnya jelas. Saya turun dan ganti radionya dengan yang cadangan.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #50
Siap. Saya tahan. Komunikasi yang jelas itu separuh keselamatan kerja crane.
-> closing

=== rush ===
#setname #player_name #setchar #player #left #score #K #1
Turunkan cepat supaya tidak lama tergantung.
#setname #npc_name #setchar #npc #right
Menurunkan cepat tanpa arahan justru paling berbahaya. Lebih baik muatan diam di udara daripada bergerak tanpa tahu arah.
-> closing

=== closing ===
Kalau ragu, berhenti. Itu aturan nomor satu di kabin saya. #ending
-> END

=== rescue ===
Coba lagi, {p_pronoun_mid}. Apa yang aman dilakukan saat kita tidak yakin? #rescue
-> question
