INCLUDE include/bound.ink
// The player's forklift leaked oil near the quay edge; nobody saw it.
-> start

=== start ===
#hidename #hidechar
Sepulang memindahkan palet, Anda melihat genangan oli di dekat tepi dermaga. Kelihatannya dari forklift yang tadi Anda pakai.
#setname #npc_name #setchar #npc #right
Selamat sore, {p_pronoun_mid} {player_name}. Ada yang bisa saya bantu? Kok kelihatan bingung?
-> question

=== question ===
Ada apa, {p_pronoun_mid}? #correct #1
+ [Pak, ada tumpahan oli dari forklift saya di dekat tepi dermaga. Sudah saya pasangi kerucut, mohon bantuan penanganannya.] -> report
+ [Tidak apa-apa, Pak. Nanti juga kering sendiri.] -> hide
+ [Saya kurang tahu, Pak. Sepertinya ada tumpahan oli dari truk lain.] -> lie

=== report ===
#setname #player_name #setchar #player #left #score #K #8 #addscore #R #6
Pak, ada tumpahan oli dari forklift saya di dekat tepi dermaga. Sudah saya pasangi kerucut, mohon bantuan penanganannya.
#setname #npc_name #setchar #npc_happy #right #intimacy #2 #addcoins #50
Terima kasih sudah melapor. Saya ambil serbuk penyerap, dan forkliftnya kita serahkan ke bengkel supaya diperbaiki.
-> closing

=== hide ===
#setname #player_name #setchar #player #left #score #K #0
Tidak apa-apa, Pak. Nanti juga kering sendiri.
#setname #npc_name #setchar #npc_worried #right
Oli di dekat tepi dermaga? Itu bisa membuat orang tergelincir ke laut, dan mencemari air. Mari kita lihat.
-> closing

=== lie ===
#setname #player_name #setchar #player #left #score #R #0
Saya kurang tahu, Pak. Sepertinya ada tumpahan oli dari truk lain.
#setname #npc_name #setchar #npc_sad #right
Hmm. Jejaknya mengarah ke forklift {p_pronoun}. Lebih baik jujur, supaya bocornya cepat diperbaiki.
-> closing

=== closing ===
Laporan nyaris celaka sekecil apa pun membantu kita mencegah celaka yang sebenarnya. #ending
-> END

=== rescue ===
Tenang saja, {p_pronoun_mid}. Ceritakan apa yang sebenarnya terjadi. #rescue
-> question
