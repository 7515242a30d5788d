INCLUDE include/bound.ink
// Shift handover: the player is tempted to leave without reporting a faulty brake.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, saya yang ganti shift sekarang. Ada catatan dari shift {p_pronoun}?
#hidename #hidechar
Anda ingat, rem darurat crane lapangan nomor empat tadi sempat terlambat merespons. Tapi Anda sudah terlambat pulang, dan menulis laporannya butuh waktu.
-> question

=== question ===
#setname #npc_name #setchar #npc #right
Ada yang perlu saya tahu sebelum mulai? #correct #2
+ [Aman semua, Bu. Saya pulang dulu, ya.] -> leave
+ [Ada, Bu. Rem darurat crane nomor empat sempat terlambat. Saya tulis di buku serah terima dan kita pasang tanda jangan dipakai sampai diperiksa teknisi.] -> handover
+ [Nanti saya kirim pesan saja, Bu.] -> later

=== leave ===
#setname #player_name #setchar #player #left #score #P #0
Aman semua, Bu. Saya pulang dulu, ya.
#hidename #hidechar
Satu jam kemudian, Bu Sri memakai crane nomor empat dan remnya kembali terlambat. Untung tidak ada yang celaka.
-> closing

=== handover ===
#setname #player_name #setchar #player #left #score #P #8 #addscore #K #7
Ada, Bu. Rem darurat crane nomor empat sempat terlambat. Saya tulis di buku serah terima dan kita pasang tanda jangan dipakai sampai diperiksa teknisi.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #50
Terima kasih. Lima menit menulis laporan bisa mencegah celaka semalaman.
-> closing

=== later ===
#setname #player_name #setchar #player #left #score #P #3
Nanti saya kirim pesan saja, Bu.
#setname #npc_name #setchar #npc #right
Pesan bisa terlewat. Serah terima harus tertulis di buku, sebelum {p_pronoun} pulang.
-> closing

=== closing ===
#setname #npc_name #setchar #npc #right
Selamat istirahat, {p_pronoun_mid}.
Serah terima yang lengkap, shift berikutnya aman. #ending
-> END

=== rescue ===
Sebentar, {p_pronoun_mid}. Coba ingat lagi shift tadi. #rescue
-> question
