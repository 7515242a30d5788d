// A long conversation in the shape of the game's scripts (about 50 KB compiled): 44
// questions of three answers, each answer with its score, coins and intimacy tags.
// Made by hand for the benchmark; the bound variables are declared as the scripts do.
VAR player_name = "Player"
VAR p_pronoun = "Bapak/Ibu"
VAR p_pronoun_mid = "Bapak/Ibu"
VAR pronoun = "Bapak/Ibu"
VAR pronoun_mid = "Bapak/Ibu"
VAR npc_name = "Rekan"
VAR intimacy = 0
VAR time = 0
-> q0
=== q0 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 0</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #1
* [Laporkan ke atasan dan catat di buku jaga.] -> a0
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a0
* [Tunggu sampai shift berikutnya datang.] -> a0
=== a0 ===
#setname #player_name #setchar #player #left #score #K #0 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q1
=== q1 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 1</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #2
* [Laporkan ke atasan dan catat di buku jaga.] -> a1
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a1
* [Tunggu sampai shift berikutnya datang.] -> a1
=== a1 ===
#setname #player_name #setchar #player #left #score #K #1 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q2
=== q2 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 2</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #3
* [Laporkan ke atasan dan catat di buku jaga.] -> a2
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a2
* [Tunggu sampai shift berikutnya datang.] -> a2
=== a2 ===
#setname #player_name #setchar #player #left #score #K #2 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q3
=== q3 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 3</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #1
* [Laporkan ke atasan dan catat di buku jaga.] -> a3
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a3
* [Tunggu sampai shift berikutnya datang.] -> a3
=== a3 ===
#setname #player_name #setchar #player #left #score #K #3 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q4
=== q4 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 4</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #2
* [Laporkan ke atasan dan catat di buku jaga.] -> a4
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a4
* [Tunggu sampai shift berikutnya datang.] -> a4
=== a4 ===
#setname #player_name #setchar #player #left #score #K #4 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q5
=== q5 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 5</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #3
* [Laporkan ke atasan dan catat di buku jaga.] -> a5
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a5
* [Tunggu sampai shift berikutnya datang.] -> a5
=== a5 ===
#setname #player_name #setchar #player #left #score #K #0 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q6
=== q6 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 6</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #1
* [Laporkan ke atasan dan catat di buku jaga.] -> a6
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a6
* [Tunggu sampai shift berikutnya datang.] -> a6
=== a6 ===
#setname #player_name #setchar #player #left #score #K #1 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q7
=== q7 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 7</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #2
* [Laporkan ke atasan dan catat di buku jaga.] -> a7
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a7
* [Tunggu sampai shift berikutnya datang.] -> a7
=== a7 ===
#setname #player_name #setchar #player #left #score #K #2 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q8
=== q8 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 8</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #3
* [Laporkan ke atasan dan catat di buku jaga.] -> a8
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a8
* [Tunggu sampai shift berikutnya datang.] -> a8
=== a8 ===
#setname #player_name #setchar #player #left #score #K #3 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q9
=== q9 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 9</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #1
* [Laporkan ke atasan dan catat di buku jaga.] -> a9
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a9
* [Tunggu sampai shift berikutnya datang.] -> a9
=== a9 ===
#setname #player_name #setchar #player #left #score #K #4 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q10
=== q10 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 10</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #2
* [Laporkan ke atasan dan catat di buku jaga.] -> a10
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a10
* [Tunggu sampai shift berikutnya datang.] -> a10
=== a10 ===
#setname #player_name #setchar #player #left #score #K #0 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q11
=== q11 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 11</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #3
* [Laporkan ke atasan dan catat di buku jaga.] -> a11
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a11
* [Tunggu sampai shift berikutnya datang.] -> a11
=== a11 ===
#setname #player_name #setchar #player #left #score #K #1 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q12
=== q12 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 12</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #1
* [Laporkan ke atasan dan catat di buku jaga.] -> a12
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a12
* [Tunggu sampai shift berikutnya datang.] -> a12
=== a12 ===
#setname #player_name #setchar #player #left #score #K #2 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q13
=== q13 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 13</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #2
* [Laporkan ke atasan dan catat di buku jaga.] -> a13
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a13
* [Tunggu sampai shift berikutnya datang.] -> a13
=== a13 ===
#setname #player_name #setchar #player #left #score #K #3 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q14
=== q14 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 14</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #3
* [Laporkan ke atasan dan catat di buku jaga.] -> a14
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a14
* [Tunggu sampai shift berikutnya datang.] -> a14
=== a14 ===
#setname #player_name #setchar #player #left #score #K #4 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q15
=== q15 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 15</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #1
* [Laporkan ke atasan dan catat di buku jaga.] -> a15
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a15
* [Tunggu sampai shift berikutnya datang.] -> a15
=== a15 ===
#setname #player_name #setchar #player #left #score #K #0 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q16
=== q16 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 16</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #2
* [Laporkan ke atasan dan catat di buku jaga.] -> a16
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a16
* [Tunggu sampai shift berikutnya datang.] -> a16
=== a16 ===
#setname #player_name #setchar #player #left #score #K #1 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q17
=== q17 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 17</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #3
* [Laporkan ke atasan dan catat di buku jaga.] -> a17
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a17
* [Tunggu sampai shift berikutnya datang.] -> a17
=== a17 ===
#setname #player_name #setchar #player #left #score #K #2 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q18
=== q18 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 18</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #1
* [Laporkan ke atasan dan catat di buku jaga.] -> a18
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a18
* [Tunggu sampai shift berikutnya datang.] -> a18
=== a18 ===
#setname #player_name #setchar #player #left #score #K #3 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q19
=== q19 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 19</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #2
* [Laporkan ke atasan dan catat di buku jaga.] -> a19
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a19
* [Tunggu sampai shift berikutnya datang.] -> a19
=== a19 ===
#setname #player_name #setchar #player #left #score #K #4 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q20
=== q20 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 20</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #3
* [Laporkan ke atasan dan catat di buku jaga.] -> a20
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a20
* [Tunggu sampai shift berikutnya datang.] -> a20
=== a20 ===
#setname #player_name #setchar #player #left #score #K #0 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q21
=== q21 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 21</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #1
* [Laporkan ke atasan dan catat di buku jaga.] -> a21
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a21
* [Tunggu sampai shift berikutnya datang.] -> a21
=== a21 ===
#setname #player_name #setchar #player #left #score #K #1 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q22
=== q22 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 22</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #2
* [Laporkan ke atasan dan catat di buku jaga.] -> a22
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a22
* [Tunggu sampai shift berikutnya datang.] -> a22
=== a22 ===
#setname #player_name #setchar #player #left #score #K #2 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q23
=== q23 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 23</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #3
* [Laporkan ke atasan dan catat di buku jaga.] -> a23
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a23
* [Tunggu sampai shift berikutnya datang.] -> a23
=== a23 ===
#setname #player_name #setchar #player #left #score #K #3 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q24
=== q24 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 24</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #1
* [Laporkan ke atasan dan catat di buku jaga.] -> a24
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a24
* [Tunggu sampai shift berikutnya datang.] -> a24
=== a24 ===
#setname #player_name #setchar #player #left #score #K #4 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q25
=== q25 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 25</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #2
* [Laporkan ke atasan dan catat di buku jaga.] -> a25
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a25
* [Tunggu sampai shift berikutnya datang.] -> a25
=== a25 ===
#setname #player_name #setchar #player #left #score #K #0 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q26
=== q26 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 26</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #3
* [Laporkan ke atasan dan catat di buku jaga.] -> a26
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a26
* [Tunggu sampai shift berikutnya datang.] -> a26
=== a26 ===
#setname #player_name #setchar #player #left #score #K #1 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q27
=== q27 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 27</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #1
* [Laporkan ke atasan dan catat di buku jaga.] -> a27
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a27
* [Tunggu sampai shift berikutnya datang.] -> a27
=== a27 ===
#setname #player_name #setchar #player #left #score #K #2 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q28
=== q28 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 28</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #2
* [Laporkan ke atasan dan catat di buku jaga.] -> a28
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a28
* [Tunggu sampai shift berikutnya datang.] -> a28
=== a28 ===
#setname #player_name #setchar #player #left #score #K #3 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q29
=== q29 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 29</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #3
* [Laporkan ke atasan dan catat di buku jaga.] -> a29
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a29
* [Tunggu sampai shift berikutnya datang.] -> a29
=== a29 ===
#setname #player_name #setchar #player #left #score #K #4 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q30
=== q30 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 30</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #1
* [Laporkan ke atasan dan catat di buku jaga.] -> a30
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a30
* [Tunggu sampai shift berikutnya datang.] -> a30
=== a30 ===
#setname #player_name #setchar #player #left #score #K #0 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q31
=== q31 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 31</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #2
* [Laporkan ke atasan dan catat di buku jaga.] -> a31
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a31
* [Tunggu sampai shift berikutnya datang.] -> a31
=== a31 ===
#setname #player_name #setchar #player #left #score #K #1 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q32
=== q32 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 32</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #3
* [Laporkan ke atasan dan catat di buku jaga.] -> a32
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a32
* [Tunggu sampai shift berikutnya datang.] -> a32
=== a32 ===
#setname #player_name #setchar #player #left #score #K #2 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q33
=== q33 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 33</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #1
* [Laporkan ke atasan dan catat di buku jaga.] -> a33
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a33
* [Tunggu sampai shift berikutnya datang.] -> a33
=== a33 ===
#setname #player_name #setchar #player #left #score #K #3 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q34
=== q34 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 34</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #2
* [Laporkan ke atasan dan catat di buku jaga.] -> a34
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a34
* [Tunggu sampai shift berikutnya datang.] -> a34
=== a34 ===
#setname #player_name #setchar #player #left #score #K #4 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q35
=== q35 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 35</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #3
* [Laporkan ke atasan dan catat di buku jaga.] -> a35
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a35
* [Tunggu sampai shift berikutnya datang.] -> a35
=== a35 ===
#setname #player_name #setchar #player #left #score #K #0 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q36
=== q36 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 36</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #1
* [Laporkan ke atasan dan catat di buku jaga.] -> a36
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a36
* [Tunggu sampai shift berikutnya datang.] -> a36
=== a36 ===
#setname #player_name #setchar #player #left #score #K #1 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q37
=== q37 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 37</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #2
* [Laporkan ke atasan dan catat di buku jaga.] -> a37
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a37
* [Tunggu sampai shift berikutnya datang.] -> a37
=== a37 ===
#setname #player_name #setchar #player #left #score #K #2 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q38
=== q38 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 38</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #3
* [Laporkan ke atasan dan catat di buku jaga.] -> a38
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a38
* [Tunggu sampai shift berikutnya datang.] -> a38
=== a38 ===
#setname #player_name #setchar #player #left #score #K #3 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q39
=== q39 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 39</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #1
* [Laporkan ke atasan dan catat di buku jaga.] -> a39
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a39
* [Tunggu sampai shift berikutnya datang.] -> a39
=== a39 ===
#setname #player_name #setchar #player #left #score #K #4 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q40
=== q40 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 40</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #2
* [Laporkan ke atasan dan catat di buku jaga.] -> a40
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a40
* [Tunggu sampai shift berikutnya datang.] -> a40
=== a40 ===
#setname #player_name #setchar #player #left #score #K #0 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q41
=== q41 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 41</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #3
* [Laporkan ke atasan dan catat di buku jaga.] -> a41
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a41
* [Tunggu sampai shift berikutnya datang.] -> a41
=== a41 ===
#setname #player_name #setchar #player #left #score #K #1 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q42
=== q42 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 42</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #1
* [Laporkan ke atasan dan catat di buku jaga.] -> a42
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a42
* [Tunggu sampai shift berikutnya datang.] -> a42
=== a42 ===
#setname #player_name #setchar #player #left #score #K #2 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> q43
=== q43 ===
#setname #npc_name #setchar #npc #right
{p_pronoun_mid} {player_name}, ada <b>masalah nomor 43</b> di dermaga. Bagaimana sebaiknya kita tangani?
Apa yang {p_pronoun} lakukan? #correct #2
* [Laporkan ke atasan dan catat di buku jaga.] -> a43
* [Tangani sendiri tanpa memberi tahu siapa pun.] -> a43
* [Tunggu sampai shift berikutnya datang.] -> a43
=== a43 ===
#setname #player_name #setchar #player #left #score #K #3 #addscore #M #2 #intimacy #1 #addcoins #10
Baik, saya kerjakan sekarang juga.
-> done
=== done ===
Terima kasih. #ending
-> END
