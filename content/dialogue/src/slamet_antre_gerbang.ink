INCLUDE include/bound.ink
// Slamet offers the gate officer "coffee money" to skip the inspection queue.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, antrean pemeriksaan di gerbang tiga panjang sekali. Saya bisa terlambat mengantar ke gudang.
Ini ada sedikit uang kopi. Tolong truk saya diloloskan duluan, ya. Dokumen saya lengkap, kok.
-> question

=== question ===
Bagaimana, {p_pronoun_mid}? Sama-sama enak. #correct #2
+ [Terima kasih, Pak. Sekali ini saja, ya.] -> accept
+ [Maaf, Pak, saya tidak bisa menerima uang itu. Kalau dokumennya lengkap, saya bantu cek sekarang di jalur pemeriksaan cepat yang resmi.] -> refuse
+ [Simpan uangnya, Pak, lolos saja tanpa diperiksa.] -> wave

=== accept ===
#setname #player_name #setchar #player #left #score #R #0
Terima kasih, Pak. Sekali ini saja, ya.
#setname #npc_name #setchar #npc #right
Hehe, sekali biasanya jadi kebiasaan, {p_pronoun_mid}.
-> closing

=== refuse ===
#setname #player_name #setchar #player #left #score #R #10 #addscore #L #3
Maaf, Pak, saya tidak bisa menerima uang itu. Kalau dokumennya lengkap, saya bantu cek sekarang di jalur pemeriksaan cepat yang resmi.
#setname #npc_name #setchar #npc #right #intimacy #1 #addcoins #60
Oh, ada jalur cepatnya? Maaf, {p_pronoun_mid}, saya kira harus begitu caranya.
-> closing

=== wave ===
#setname #player_name #setchar #player #left #score #R #2
Simpan uangnya, Pak, lolos saja tanpa diperiksa.
#setname #npc_name #setchar #npc #right
Terima kasih... Tapi kalau ada apa-apa dengan muatan saya, {p_pronoun} yang ditanya nanti.
-> closing

=== closing ===
Hati-hati di jalan. Patuhi batas kecepatan di area terminal, ya. #ending
-> END

=== rescue ===
Lho, {p_pronoun} kenapa diam? Bagaimana jadinya? #rescue
-> question
