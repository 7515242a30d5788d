INCLUDE include/bound.ink
// Wind speed is over the crane limit; the ship's agent pushes to keep working.
-> start

=== start ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, anemometer di crane saya menunjukkan angin empat puluh lima kilometer per jam. Batas aman kerja kita empat puluh.
#setname #Bu Clara #setchar #portrait_clara #center
Tinggal dua puluh kontainer lagi! Kalau berhenti, kapal kami terlambat berangkat dan dendanya besar.
-> question

=== question ===
#setname #npc_name #setchar #npc #right
{p_pronoun} pengawas shift malam ini. Apa keputusannya? #correct #3
+ [Lanjut pelan-pelan saja, Pak Wahyu, tinggal sedikit.] -> continue_slow
+ [Terserah Pak Wahyu saja, Bapak yang mengoperasikan.] -> defer
+ [Kita hentikan pengangkatan sampai angin di bawah batas, lalu saya jelaskan alasannya kepada agen dan kita susun ulang jadwalnya.] -> stop

=== continue_slow ===
#setname #player_name #setchar #player #left #score #L #2
Lanjut pelan-pelan saja, Pak Wahyu, tinggal sedikit.
#setname #npc_name #setchar #npc #right
Pelan atau cepat, kontainer yang berayun karena angin bisa menghantam kapal atau orang. Saya tidak berani, {p_pronoun_mid}.
-> closing

=== defer ===
#setname #player_name #setchar #player #left #score #M #2
Terserah Pak Wahyu saja, Bapak yang mengoperasikan.
#setname #npc_name #setchar #npc #right
Saya butuh pengawas yang berani mengambil keputusan, {p_pronoun_mid}, apalagi saat agen menekan.
-> closing

=== stop ===
#setname #player_name #setchar #player #left #score #K #10 #addscore #L #3
Kita hentikan pengangkatan sampai angin di bawah batas. Saya jelaskan alasannya kepada agen dan kita susun ulang jadwalnya bersama.
#setname #npc_name #setchar #npc #right #intimacy #2 #addcoins #60
Terima kasih, {p_pronoun_mid}. Dengan keputusan tertulis dari pengawas, saya tenang menunggu.
-> closing

=== closing ===
Angin bisa ditunggu. Nyawa tidak bisa diganti. #ending
-> END

=== rescue ===
Pikirkan lagi, {p_pronoun_mid}. Batas aman itu dibuat untuk apa? #rescue
-> question
