INCLUDE include/bound.ink
// Two vessels want the same berth; Lina asks how to decide.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, dua kapal minta sandar di dermaga dua pada jam yang sama besok pagi.
Kapal pertama sudah memesan tiga hari lalu. Agen kapal kedua menelepon, katanya pemiliknya kenal dengan direksi.
-> question

=== question ===
Kapal mana yang kita beri tempat? #correct #2
+ [Kapal kedua saja, Bu. Tidak enak dengan direksi.] -> favour
+ [Kapal pertama sesuai urutan pesanan. Kapal kedua kita tawari jadwal tercepat berikutnya dan kita kabari hari ini.] -> rules
+ [Kita biarkan keduanya datang, nanti diatur di tempat.] -> chaos

=== favour ===
#setname #player_name #setchar #player #left #score #L #1
Kapal kedua saja, Bu. Tidak enak dengan direksi.
#setname #npc_name #setchar #npc #right
Kalau jadwal bisa dibeli dengan kenalan, pelanggan yang taat aturan justru dirugikan.
-> closing

=== rules ===
#setname #player_name #setchar #player #left #score #P #10 #addscore #L #4
Kapal pertama sesuai urutan pesanan. Kapal kedua kita tawari jadwal tercepat berikutnya, dan agennya kita kabari hari ini juga.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #50
Adil dan jelas. Agen kapal kedua masih sempat mengatur ulang jadwalnya.
-> closing

=== chaos ===
#setname #player_name #setchar #player #left #score #M #1
Kita biarkan keduanya datang, nanti diatur di tempat.
#setname #npc_name #setchar #npc #right
Dua kapal besar menunggu di alur pelayaran tanpa kepastian? Itu berbahaya dan mahal.
-> closing

=== closing ===
Menyusun jadwal itu seperti menyusun blok: semua harus pas pada tempatnya. #ending
-> END

=== rescue ===
Coba lagi. Aturan apa yang kita pakai untuk semua kapal? #rescue
-> question
