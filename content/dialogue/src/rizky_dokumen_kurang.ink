INCLUDE include/bound.ink
// An export file is missing one certificate; the shipper asks to send it "later".
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, berkas ekspor kopi ini kurang satu dokumen: sertifikat asal barang.
Pengirimnya minta berkasnya diproses dulu. Sertifikatnya dijanjikan menyusul besok.
-> question

=== question ===
Kapalnya berangkat lusa. Apa yang kita lakukan? #correct #1
+ [Berkas kita tahan, pengirim kita kabari hari ini dokumen apa yang kurang dan batas waktunya.] -> hold
+ [Proses saja dulu, toh sertifikatnya menyusul.] -> process
+ [Kembalikan seluruh berkasnya tanpa penjelasan.] -> send_back

=== hold ===
#setname #player_name #setchar #player #left #score #P #10 #addscore #L #3
Berkas kita tahan. Pengirim kita kabari hari ini dokumen apa yang kurang dan batas waktunya, supaya masih terkejar sebelum kapal berangkat.
#setname #npc_name #setchar #npc #right #intimacy #1 #addcoins #50
Betul. Jelas untuk pengirim, aman untuk kita.
-> closing

=== process ===
#setname #player_name #setchar #player #left #score #L #2
Proses saja dulu, toh sertifikatnya menyusul.
#setname #npc_name #setchar #npc #right
Kalau besok sertifikatnya tidak datang, kontainernya sudah terlanjur di atas kapal tanpa dokumen lengkap.
-> closing

=== send_back ===
#setname #player_name #setchar #player #left #score #P #4
Kembalikan seluruh berkasnya tanpa penjelasan.
#setname #npc_name #setchar #npc #right
Aturannya terjaga, tapi pengirim jadi menebak-nebak apa yang salah. Beri tahu kekurangannya dengan jelas.
-> closing

=== closing ===
Dokumen lengkap dulu, baru kontainer jalan. #ending
-> END

=== rescue ===
Coba lagi. Apa yang paling membantu pengirim tanpa melanggar aturan? #rescue
-> question
