INCLUDE include/bound.ink
// Fitri wants to walk onto the quay to watch her cargo being loaded.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, barang saya sedang dimuat ke kapal. Saya ingin melihatnya sendiri dari dekat, supaya yakin dimuat dengan hati-hati.
Boleh saya masuk ke dermaga sebentar?
-> question

=== question ===
Saya pelanggan, lho. #correct #1
+ [Mohon maaf, Bu, dermaga hanya untuk petugas berizin. Saya antar Ibu ke ruang pantau, dari sana Ibu bisa melihat pemuatan lewat kamera dan jendela.] -> monitor
+ [Boleh, Bu. Lewat sini saja, hati-hati.] -> allow
+ [Tidak bisa, Bu. Aturannya begitu.] -> refuse

=== monitor ===
#setname #player_name #setchar #player #left #score #K #6 #addscore #L #8
Mohon maaf, Bu, dermaga hanya untuk petugas berizin. Saya antar Ibu ke ruang pantau. Dari sana Ibu bisa melihat pemuatan lewat kamera dan jendela.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #50
Oh, malah lebih jelas dari sini. Terima kasih, {p_pronoun_mid}.
-> closing

=== allow ===
#setname #player_name #setchar #player #left #score #L #3
Boleh, Bu. Lewat sini saja, hati-hati.
#setname #Pak Bambang #setchar #portrait_bambang #center
Maaf, Ibu tidak boleh di sini tanpa APD dan izin. {p_pronoun_mid} {player_name}, tolong antar Ibu keluar.
-> closing

=== refuse ===
#setname #player_name #setchar #player #left #score #K #5
Tidak bisa, Bu. Aturannya begitu.
#setname #npc_name #setchar #npc #right
Ya sudah. Saya hanya ingin memastikan barang saya aman, {p_pronoun_mid}.
-> closing

=== closing ===
#setname #npc_name #setchar #npc #right
Saya tunggu kabar kapal berangkat, ya.
Terima kasih atas waktunya. #ending
-> END

=== rescue ===
Maaf, {p_pronoun_mid}, jadi bagaimana sebaiknya? #rescue
-> question
