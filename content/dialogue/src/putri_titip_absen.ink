INCLUDE include/bound.ink
// Putri is stuck in traffic and asks the player to clock her in.
-> start

=== start ===
#hidename #hidechar
Ponsel Anda bergetar. Ada pesan dari Putri.
#setname #npc_name #setchar #npc #center
{p_pronoun_mid}, saya terjebak macet di jalan tol. Tolong absenkan kartu saya di mesin, ya. Kartunya saya titipkan di laci kemarin.
-> question

=== question ===
#setname #npc_name #setchar #npc #center
Tolong ya, {p_pronoun_mid}? Nanti saya traktir kopi. #correct #3
+ [Baik, saya absenkan sekarang.] -> clock
+ [Saya pura-pura tidak membaca pesannya.] -> ignore
+ [Maaf, absen tidak bisa dititipkan. Kabari atasanmu sekarang bahwa kamu terlambat, dan hati-hati di jalan.] -> advise

=== clock ===
#setname #player_name #setchar #player #left #score #M #2
Baik, saya absenkan sekarang.
#setname #npc_name #setchar #npc #center
Terima kasih! ...Eh, Bu Maya bilang mesin absen mencatat foto wajah juga. Aduh.
-> closing

=== ignore ===
#setname #player_name #setchar #player #left #score #R #2
Saya pura-pura tidak membaca pesannya.
#hidename #hidechar
Putri mengirim pesan lagi, dan lagi. Ia tidak tahu harus berbuat apa.
-> closing

=== advise ===
#setname #player_name #setchar #player #left #score #R #10 #addscore #M #3
Maaf, absen tidak bisa dititipkan. Kabari atasanmu sekarang bahwa kamu terlambat, dan hati-hati di jalan.
#setname #npc_name #setchar #npc #center #intimacy #2 #addcoin #40
Iya, {p_pronoun_mid}, benar juga. Saya telepon Bu Maya sekarang. Terima kasih sudah mengingatkan.
-> closing

=== closing ===
#setname #npc_name #setchar #npc #center
Saya segera ke kantor, {p_pronoun_mid}.
Sampai ketemu nanti. #ending
-> END

=== rescue ===
{p_pronoun_mid}? Jadi bagaimana, ya? #rescue
-> question
