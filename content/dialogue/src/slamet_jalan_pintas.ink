INCLUDE include/bound.ink
// Slamet wants to take a shortcut through the closed reefer area.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, jalur truk ke gudang dua ditutup karena perbaikan. Memutar lewat gerbang timur butuh dua puluh menit.
Lewat area kontainer berpendingin lebih cepat, cuma lima menit. Walaupun ada tanda dilarang masuk, sedang sepi, kok.
-> question

=== question ===
Saya lewat sana saja, ya? #correct #3
+ [Boleh, Pak, asal pelan-pelan.] -> allow
+ [Saya tidak tahu, Pak, terserah Bapak.] -> unsure
+ [Jangan, Pak. Area itu ditutup karena ada kabel listrik dan petugas yang bekerja. Saya telepon gudang dua bahwa Bapak datang terlambat dua puluh menit.] -> detour

=== allow ===
#setname #player_name #setchar #player #left #score #L #2
Boleh, Pak, asal pelan-pelan.
#setname #npc_name #setchar #npc #right
Baik... Eh, tadi ada teknisi yang hampir terserempet di tikungan. Untung saya pelan.
-> closing

=== unsure ===
#setname #player_name #setchar #player #left #score #K #1
Saya tidak tahu, Pak, terserah Bapak.
#setname #npc_name #setchar #npc #right
Kalau petugas terminal saja ragu, bagaimana dengan sopir seperti saya?
-> closing

=== detour ===
#setname #player_name #setchar #player #left #score #K #8 #addscore #L #5
Jangan, Pak. Area itu ditutup karena ada kabel listrik dan petugas yang bekerja. Saya telepon gudang dua bahwa Bapak datang terlambat dua puluh menit.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoin #50
Oh, ada orang bekerja di sana? Baik, saya memutar saja. Terima kasih sudah dikabarkan ke gudang.
-> closing

=== closing ===
Dua puluh menit terlambat masih lebih baik daripada tidak sampai. #ending
-> END

=== rescue ===
Jadi bagaimana, {p_pronoun_mid}? Saya ikut saran {p_pronoun} saja. #rescue
-> question
