Hi <b>you</b>
<color=\#FF0000>red</color> ok
Akhir.
-> END
