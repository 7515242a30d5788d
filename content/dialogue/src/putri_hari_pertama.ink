INCLUDE include/bound.ink
// Putri is about to walk onto the quay in office shoes and without a vest.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}! Saya disuruh mengantar dokumen ke kapal di dermaga tiga. Saya belum pernah ke sana.
#hidename #hidechar
Anda melihat Putri memakai sepatu kantor, tanpa rompi dan tanpa helm.
#setname #npc_name #setchar #npc #right
Dokumennya ditunggu sepuluh menit lagi. Saya langsung jalan saja, ya?
-> question

=== question ===
Apa yang {p_pronoun} katakan kepada Putri? #correct #3
+ [Silakan, cepat saja, jangan sampai terlambat.] -> hurry
+ [Nanti saja, biar saya yang antar dokumennya.] -> takeover
+ [Tunggu, pakai dulu helm, rompi, dan sepatu keselamatan dari lemari APD. Saya temani lewat jalur pejalan kaki.] -> gear

=== hurry ===
#setname #player_name #setchar #player #left #score #M #1
Silakan, cepat saja, jangan sampai terlambat.
#setname #Pak Bambang #setchar #portrait_bambang #center
Berhenti dulu, Mbak! Tanpa APD tidak boleh masuk dermaga. Siapa yang menyuruh Mbak ke sini begini?
-> closing

=== takeover ===
#setname #player_name #setchar #player #left #score #K #4 #addscore #M #2
Nanti saja, biar saya yang antar dokumennya.
#setname #npc_name #setchar #npc #right
Oh, baik, {p_pronoun_mid}. Tapi kalau besok saya disuruh lagi, saya harus bagaimana?
-> closing

=== gear ===
#setname #player_name #setchar #player #left #score #K #10 #addscore #M #3
Tunggu, pakai dulu helm, rompi, dan sepatu keselamatan dari lemari APD. Saya temani lewat jalur pejalan kaki.
#setname #npc_name #setchar #npc #right #intimacy #3 #addcoins #50
Terima kasih, {p_pronoun_mid}. Saya tidak tahu ada jalur khusus pejalan kaki.
-> closing

=== closing ===
#setname #npc_name #setchar #npc #right
Saya catat: ke dermaga selalu pakai APD lengkap.
Terima kasih, {p_pronoun_mid}. #ending
-> END

=== rescue ===
Eh, sebentar. Apa yang harus saya pakai sebelum ke dermaga? #rescue
-> question
