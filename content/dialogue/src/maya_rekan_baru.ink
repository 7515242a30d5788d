INCLUDE include/bound.ink
// Maya asks the player to look after Putri, the new colleague, on a busy day.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, Putri baru dua minggu bergabung. Saya lihat dia sering bingung mengisi formulir izin masuk dermaga.
Hari ini pekerjaan {p_pronoun} sendiri juga sedang banyak, saya tahu.
-> question

=== question ===
Apa yang bisa {p_pronoun} lakukan untuk Putri? #correct #2
+ [Biar dia belajar sendiri, Bu. Dulu saya juga begitu.] -> alone
+ [Saya luangkan lima belas menit untuk menunjukkan caranya, lalu saya beri contoh formulir yang sudah benar.] -> mentor
+ [Formulirnya saya kerjakan saja semua, supaya cepat.] -> takeover

=== alone ===
#setname #player_name #setchar #player #left #score #M #1
Biar dia belajar sendiri, Bu. Dulu saya juga begitu.
#setname #npc_name #setchar #npc #right
Bisa saja, tapi kesalahannya nanti jatuh ke tim juga. Sedikit bantuan di awal menghemat banyak waktu.
-> closing

=== mentor ===
#setname #player_name #setchar #player #left #score #M #10
Saya luangkan lima belas menit untuk menunjukkan caranya, lalu saya beri contoh formulir yang sudah benar.
#setname #Putri #setchar #portrait_putri #center
Terima kasih banyak, {p_pronoun_mid}! Ternyata bagian nomor polisi kendaraan yang selalu saya lewatkan.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #50
Lima belas menit yang sangat berharga. Terima kasih, {p_pronoun_mid}.
-> closing

=== takeover ===
#setname #player_name #setchar #player #left #score #M #4
Formulirnya saya kerjakan saja semua, supaya cepat.
#setname #npc_name #setchar #npc #right
Hari ini cepat, tapi besok Putri masih belum bisa. Membantu itu juga berarti mengajari.
-> closing

=== closing ===
Tim yang kuat dimulai dari rekan yang saling menjaga. #ending
-> END

=== rescue ===
Coba pikirkan lagi. Apa yang membuat Putri bisa mandiri besok? #rescue
-> question
