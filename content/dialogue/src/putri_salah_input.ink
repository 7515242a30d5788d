INCLUDE include/bound.ink
// Putri typed a wrong container number and asks the player to keep it quiet.
-> start

=== start ===
#setname #npc_name #setchar #npc_worried #right
{p_pronoun_mid} {player_name}, saya salah ketik nomor kontainer di sistem kemarin. Dua angkanya tertukar.
Truknya sempat mengangkut kontainer yang salah, tapi sudah dikembalikan sendiri oleh sopirnya. Jangan bilang ke Bu Ratna, ya? Saya takut.
-> question

=== question ===
Bagaimana tanggapan {p_pronoun}? #correct #2
+ [Tenang, rahasiamu aman. Yang penting sudah kembali.] -> hide
+ [Kita laporkan bersama ke Bu Ratna. Saya temani, dan kita usulkan pengecekan ulang nomor sebelum disimpan.] -> report
+ [Kamu harus lapor sendiri. Itu kesalahanmu.] -> blame

=== hide ===
#setname #player_name #setchar #player #left #score #M #3
Tenang, rahasiamu aman. Yang penting sudah kembali.
#setname #npc_name #setchar #npc_worried #right
Terima kasih... Tapi catatan di sistem masih salah, ya? Bagaimana kalau besok terulang?
-> closing

=== report ===
#setname #player_name #setchar #player #left #score #R #10 #addscore #M #4
Kita laporkan bersama ke Bu Ratna. Saya temani, dan kita usulkan pengecekan ulang nomor sebelum disimpan.
#setname #npc_name #setchar #npc_happy #right #intimacy #3 #addcoins #50
Baik, {p_pronoun_mid}. Kalau ditemani, saya berani. Terima kasih sudah tidak membiarkan saya sendirian.
-> closing

=== blame ===
#setname #player_name #setchar #player #left #score #R #4
Kamu harus lapor sendiri. Itu kesalahanmu.
#setname #npc_name #setchar #npc_sad #right
I-iya, {p_pronoun_mid}. Benar juga. Saya coba beranikan diri.
-> closing

=== closing ===
Lain kali saya baca ulang nomornya dua kali sebelum menekan simpan. #ending
-> END

=== rescue ===
Hmm, {p_pronoun_mid}, menurut {p_pronoun} apa yang sebaiknya saya lakukan? #rescue
-> question
