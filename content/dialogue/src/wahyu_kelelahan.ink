INCLUDE include/bound.ink
// Wahyu is exhausted after a double shift and afraid to tell the supervisor.
-> start

=== start ===
#setname #npc_name #setchar #npc_sad #right
{p_pronoun_mid} {player_name}, jujur saja, saya sudah enam belas jam di kabin. Operator pengganti sakit, jadi saya lanjut terus.
Mata saya mulai berat. Tapi kalau saya bilang ke Pak Darto, nanti dikira saya malas.
-> question

=== question ===
Menurut {p_pronoun}, saya harus bagaimana? #correct #1
+ [Bapak harus berhenti sekarang. Kita lapor bersama ke Pak Darto dan cari operator pengganti dari regu lain.] -> report
+ [Minum kopi saja, Pak. Tinggal beberapa jam lagi.] -> coffee
+ [Jangan bilang siapa-siapa, nanti saya bantu awasi dari bawah.] -> cover

=== report ===
#setname #player_name #setchar #player #left #score #K #8 #addscore #R #5
Bapak harus berhenti sekarang. Kita lapor bersama ke Pak Darto dan cari operator pengganti dari regu lain.
#setname #Pak Darto #setchar #portrait_darto #center
Enam belas jam? Kenapa tidak bilang dari tadi! Istirahat sekarang, Pak Wahyu. Saya panggil operator dari regu B.
#setname #npc_name #setchar #npc_happy #right #intimacy #3 #addcoins #60
Ternyata beliau tidak marah. Terima kasih sudah menemani saya bicara, {p_pronoun_mid}.
-> closing

=== coffee ===
#setname #player_name #setchar #player #left #score #K #1
Minum kopi saja, Pak. Tinggal beberapa jam lagi.
#setname #npc_name #setchar #npc_worried #right
Kopi tidak menggantikan tidur. Operator yang mengantuk membawa beban puluhan ton di atas kepala orang.
-> closing

=== cover ===
#setname #player_name #setchar #player #left #score #M #2
Jangan bilang siapa-siapa, nanti saya bantu awasi dari bawah.
#setname #npc_name #setchar #npc_worried #right
Niat {p_pronoun} baik, tapi dari bawah tidak ada yang bisa menahan tangan saya kalau saya tertidur.
-> closing

=== closing ===
Lelah itu bukan kelemahan. Menyembunyikannya yang berbahaya. #ending
-> END

=== rescue ===
Saya bingung, {p_pronoun_mid}. Tolong pikirkan lagi untuk saya. #rescue
-> question
