INCLUDE include/bound.ink
// A passer-by's short scene: The shared printer is jammed and a colleague is in a hurry.
-> start

=== start ===
#setname #Pegawai #hidechar
Aduh, printernya macet lagi. Saya harus mencetak surat jalan sekarang.
-> question

=== question ===
{p_pronoun} tahu caranya? #correct #2
+ [Pukul saja sampingnya, biasanya jalan.] -> first
+ [Jangan dibongkar sendiri. Saya laporkan ke TI, dan sementara kita pakai printer di ruang sebelah.] -> second

=== first ===
#setname #player_name #setchar #player #left #score #P #0
Pukul saja sampingnya, biasanya jalan.
#setname #Pegawai #hidechar
Wah, nanti malah rusak...
-> closing

=== second ===
#setname #player_name #setchar #player #left #score #P #5 #addcoins #20
Jangan dibongkar sendiri. Saya laporkan ke TI, dan sementara kita pakai printer di ruang sebelah.
#setname #Pegawai #hidechar
Oh iya, ruang sebelah! Terima kasih.
-> closing

=== closing ===
Selamat bekerja! #ending
-> END

=== rescue ===
#setname #Pegawai #hidechar
Eh, coba pikirkan lagi. #rescue
-> question
