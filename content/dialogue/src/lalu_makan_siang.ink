INCLUDE include/bound.ink
// A passer-by's short scene: A colleague offers to bring lunch, and wants to leave the counter unattended.
-> start

=== start ===
#setname #Rekan Kerja #hidechar
{p_pronoun_mid}, saya mau beli makan siang. Mau titip?
-> question

=== question ===
Loket saya tinggal dulu, ya? Sebentar saja. #correct #1
+ [Tunggu, biar saya gantikan di loket sampai kamu kembali.] -> first
+ [Tinggal saja, pelanggan bisa menunggu.] -> second

=== first ===
#setname #player_name #setchar #player #left #score #M #5 #addcoins #20
Tunggu, biar saya gantikan di loket sampai kamu kembali.
#setname #Rekan Kerja #hidechar
Terima kasih! Saya belikan es teh, ya.
-> closing

=== second ===
#setname #player_name #setchar #player #left #score #L #0
Tinggal saja, pelanggan bisa menunggu.
#setname #Rekan Kerja #hidechar
Hmm, tapi antreannya sedang panjang...
-> closing

=== closing ===
Selamat bekerja! #ending
-> END

=== rescue ===
#setname #Rekan Kerja #hidechar
Eh, coba pikirkan lagi. #rescue
-> question
