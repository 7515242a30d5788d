// Three answers, the third right, and a special offer.
-> question
=== question ===
Pilih. #correct #3
* [A] -> done
* [B] -> done
* [C] -> done
=== done ===
Selesai.
-> END
=== offer ===
Ada layanan. #option0 #Layanan cepat #150 koin
Satu lagi. #option1 #Layanan kilat #50 koin
Pilih di layar. #special_option #2
Tidak jadi.
-> END
=== node_option_0 ===
Anda memilih layanan cepat. #addcoins #-150
-> END
=== node_option_1 ===
Anda memilih layanan kilat.
-> END
=== no_correct ===
Tanpa kunci jawaban.
* [A] -> done
* [B] -> done
