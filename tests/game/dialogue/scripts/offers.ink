// A paid offer between two lines, a question after it, and an offer the conversation ends on.
-> offer
=== offer ===
Ada layanan. #option0 #Layanan cepat #150 koin
Pilih di layar. #special_option #1
Tidak jadi.
Pertanyaan.
* [A] -> done
* [B] -> done
=== done ===
Selesai.
-> END
=== node_option_0 ===
Anda memilih layanan cepat. #addcoins #-150
Selesai.
-> END
=== last_offer ===
Terakhir. #option0 #Layanan cepat #150 koin
Pilih terakhir. #special_option #1
-> END
