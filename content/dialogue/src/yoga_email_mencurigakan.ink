INCLUDE include/bound.ink
// An email "from the shipping line" asks the player to confirm a new bank account.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, katanya {p_pronoun} menerima email dari perusahaan pelayaran yang meminta nomor rekening pembayaran diganti?
#setname #player_name #setchar #player #left
Betul, Pak Yoga. Logonya sama, tapi alamat pengirimnya agak aneh. Ada lampiran yang harus dibuka.
-> question

=== question ===
#setname #npc_name #setchar #npc #right
Apa langkah yang paling tepat? #correct #2
+ [Saya buka lampirannya dulu untuk memastikan isinya.] -> open
+ [Saya tidak membuka lampirannya, meneruskan email itu ke TI, dan memastikan ke pelayaran lewat nomor telepon yang sudah kita punya.] -> verify
+ [Saya balas email itu dan tanyakan apakah benar dari mereka.] -> reply

=== open ===
#setname #player_name #setchar #player #left #score #P #0
Saya buka lampirannya dulu untuk memastikan isinya.
#setname #npc_name #setchar #npc #right
Justru lampiran seperti itu yang sering membawa program jahat. Sekali dibuka, seluruh jaringan kantor bisa terkena.
-> closing

=== verify ===
#setname #player_name #setchar #player #left #score #P #10 #addscore #R #2
Saya tidak membuka lampirannya. Email itu saya teruskan ke TI, lalu saya pastikan ke pelayaran lewat nomor telepon yang sudah kita punya.
#setname #npc_name #setchar #npc #right #intimacy #1 #addcoins #60
Sempurna. Dan benar, pelayaran tidak pernah mengganti rekeningnya. Itu penipuan.
-> closing

=== reply ===
#setname #player_name #setchar #player #left #score #P #3
Saya balas email itu dan tanyakan apakah benar dari mereka.
#setname #npc_name #setchar #npc #right
Penipunya tentu akan menjawab benar. Pastikan lewat jalur yang kita kenal, bukan lewat email yang dicurigai.
-> closing

=== closing ===
Kalau ragu, tanyakan ke TI dulu. Kami lebih senang ditanya seratus kali daripada kebobolan sekali. #ending
-> END

=== rescue ===
Coba pikirkan lagi. Lewat jalur mana kita bisa yakin yang menjawab benar-benar pelayaran? #rescue
-> question
