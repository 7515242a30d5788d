INCLUDE include/bound.ink
// Joko calls, angry that his container has not left the yard; Ratna hands the call over.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, tolong bantu saya sebentar. Pak Joko di telepon, nadanya sudah tinggi sekali.
Kontainer ekspedisinya tertahan di lapangan dua hari. Katanya tidak ada yang bisa memberi jawaban pasti.
#hidename #hidechar
Anda menerima gagang telepon. Suara di seberang langsung meninggi.
#setname #Pak Joko #setchar #portrait_joko #center
Saya sudah tiga kali telepon! Kapan kontainer saya keluar? Saya rugi setiap jam!
-> question

=== question ===
#setname #npc_name #setchar #npc #right
Apa yang {p_pronoun} katakan kepadanya? #correct #2
+ [Mohon sabar, Pak. Semua pelanggan juga sedang menunggu.] -> brush
+ [Saya mengerti kerugian Bapak. Boleh saya catat nomor kontainernya? Saya cek statusnya dan telepon balik dalam tiga puluh menit.] -> listen
+ [Itu urusan bagian lapangan, Pak. Silakan hubungi mereka langsung.] -> pass

=== brush ===
#setname #player_name #setchar #player #left #score #L #1
Mohon sabar, Pak. Semua pelanggan juga sedang menunggu.
#setname #npc_name #setchar #npc #right
Kalimat itu benar, tapi membuat orang yang sedang kesal merasa tidak didengar.
-> closing

=== listen ===
#setname #player_name #setchar #player #left #score #L #10 #addscore #P #2
Saya mengerti kerugian Bapak. Boleh saya catat nomor kontainernya? Saya cek statusnya dan telepon balik dalam tiga puluh menit.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #50
Bagus. Dengarkan dulu, catat, lalu beri janji yang bisa ditepati. Jangan lupa benar-benar telepon balik, ya.
-> closing

=== pass ===
#setname #player_name #setchar #player #left #score #L #0
Itu urusan bagian lapangan, Pak. Silakan hubungi mereka langsung.
#setname #npc_name #setchar #npc #right
Bagi pelanggan, kita semua satu perusahaan. Melempar ke bagian lain membuatnya menelepon untuk keempat kalinya.
-> closing

=== closing ===
Terima kasih sudah membantu, {p_pronoun_mid} {player_name}. #ending
-> END

=== rescue ===
Tarik napas dulu. Kira-kira apa yang paling dibutuhkan pelanggan itu sekarang? #rescue
-> question
