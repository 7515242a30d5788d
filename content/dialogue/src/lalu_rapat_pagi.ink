INCLUDE include/bound.ink
// A passer-by's short scene: A colleague asks whether the player will attend the morning safety briefing.
-> start

=== start ===
#setname #Rekan Kerja #hidechar
{p_pronoun_mid}, ikut briefing keselamatan jam delapan nanti?
-> question

=== question ===
Katanya ada prosedur baru soal jalur pejalan kaki di dermaga. #correct #2
+ [Malas, ah. Isinya pasti sama seperti kemarin.] -> first
+ [Ikut. Saya catat juga perubahannya untuk tim.] -> second

=== first ===
#setname #player_name #setchar #player #left #score #K #1
Malas, ah. Isinya pasti sama seperti kemarin.
#setname #Rekan Kerja #hidechar
Hmm, tapi katanya jalurnya berubah, lho.
-> closing

=== second ===
#setname #player_name #setchar #player #left #score #K #5 #addcoins #20
Ikut. Saya catat juga perubahannya untuk tim.
#setname #Rekan Kerja #hidechar
Bagus, nanti saya pinjam catatannya.
-> closing

=== closing ===
Selamat bekerja! #ending
-> END

=== rescue ===
#setname #Rekan Kerja #hidechar
Eh, coba pikirkan lagi. #rescue
-> question
