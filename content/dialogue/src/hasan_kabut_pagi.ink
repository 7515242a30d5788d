INCLUDE include/bound.ink
// Thick morning fog; the pilot asks the tug to start berthing anyway.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
Pagi, {p_pronoun_mid} {player_name}. Kabut pagi ini tebal sekali, jarak pandang tidak sampai dua ratus meter.
Kapal tanker di luar alur minta segera dipandu sandar. Jadwal mereka sudah mundur satu jam.
-> question

=== question ===
Menurut {p_pronoun}, kita berangkat sekarang? #correct #3
+ [Berangkat saja, Pak, radar kan ada.] -> go
+ [Tunggu sampai kabut hilang, tidak usah kabari siapa-siapa.] -> silent
+ [Kita ikuti batas jarak pandang dari syahbandar. Saya kabari kapal dan agennya perkiraan waktu, lalu kita berangkat begitu jarak pandang aman.] -> wait

=== go ===
#setname #player_name #setchar #player #left #score #K #1
Berangkat saja, Pak, radar kan ada.
#setname #npc_name #setchar #npc #right
Radar membantu, tapi tanker sebesar itu butuh jarak pandang untuk manuver tali. Satu salah gerak, tabrakan.
-> closing

=== silent ===
#setname #player_name #setchar #player #left #score #K #5
Tunggu sampai kabut hilang, tidak usah kabari siapa-siapa.
#setname #npc_name #setchar #npc #right
Menunggu itu benar. Tapi kapal dan agennya juga perlu tahu, supaya mereka tidak menebak-nebak.
-> closing

=== wait ===
#setname #player_name #setchar #player #left #score #K #8 #addscore #L #5
Kita ikuti batas jarak pandang dari syahbandar. Saya kabari kapal dan agennya perkiraan waktunya, lalu kita berangkat begitu jarak pandang aman.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #60
Itu keputusan nakhoda yang baik. Kabut biasanya terangkat sebelum pukul sembilan.
-> closing

=== closing ===
Laut tidak bisa dipaksa, {p_pronoun_mid}. Kita yang menyesuaikan. #ending
-> END

=== rescue ===
Coba pikirkan lagi. Siapa saja yang perlu tahu kalau kita menunda? #rescue
-> question
