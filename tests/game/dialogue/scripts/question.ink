// A question with six answers (the second is right), a retry path and the end. The answers
// are sticky, so the question comes back whole from "rescue".
-> question
=== question ===
Pertanyaan. #correct #2
+ [Satu] -> wrong
+ [Dua] -> right
+ [Tiga] -> wrong
+ [Empat] -> wrong
+ [Lima] -> wrong
+ [Enam] -> wrong
=== wrong ===
Jawaban salah yang panjang sekali. #score #K #1
Masih salah.
-> END
=== right ===
Benar. #score #K #10
-> END
=== rescue ===
Coba lagi. #rescue
-> question
