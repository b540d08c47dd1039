# LATEST: eighteen stations heard, each on its own line in order of hearing after the own
# station; two pages of seventeen overlapping by one; F shows a long beacon whole.
clock 1996-09-14 12:00:00.00
boot
type n0zek
key enter
run 0.1
# TNC on COM1 at 9600 on VHF, no sensor, local clock.
key enter enter enter enter enter
# Transmission off: nothing answers on this line, and each beacon handshake would hold the
# station for seconds.
key ctrl-x
run 3
tnc W1AA>BEACON:Station 1 on the air\r
run 0.5
tnc W2AA>BEACON:Long beacon xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx and then some more text past eighty\r
run 0.5
tnc W3AA>BEACON:Station 3 on the air\r
run 0.5
tnc W4AA>BEACON:Station 4 on the air\r
run 0.5
tnc W5AA>BEACON:Station 5 on the air\r
run 0.5
tnc W6AA>BEACON:Station 6 on the air\r
run 0.5
tnc W7AA>BEACON:Station 7 on the air\r
run 0.5
tnc W8AA>BEACON:Station 8 on the air\r
run 0.5
tnc W9AA>BEACON:Station 9 on the air\r
run 0.5
tnc K1AA>BEACON:Station 10 on the air\r
run 0.5
tnc K2AA>BEACON:Station 11 on the air\r
run 0.5
tnc K3AA>BEACON:Station 12 on the air\r
run 0.5
tnc K4AA>BEACON:Station 13 on the air\r
run 0.5
tnc K5AA>BEACON:Station 14 on the air\r
run 0.5
tnc K6AA>BEACON:Station 15 on the air\r
run 0.5
tnc K7AA>BEACON:Station 16 on the air\r
run 0.5
tnc K8AA>BEACON:Station 17 on the air\r
run 0.5
tnc K9AA>BEACON:Station 18 on the air\r
run 0.5
run 2
# A lower-case l does as L.
key l
run 0.1
expect-row 2 "     LATEST BCNS time of latest receipt               Hook with cursr & Enter"
expect-row 4 "UNIT      RECVED BEACON TEXT                (Use F key to see full length lines)"
expect-row 5 "--------  ------ ---------------------------------------------------Pg 1 of 2 --"
expect-row 6 "N0ZEK     141200 @141200/ZEKO 3.06 on line."
expect-row 7 "W1AA      141200 Station 1 on the air"
expect-row 8 "W2AA      141200 Long beacon xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
expect-row 9 "W3AA      141200 Station 3 on the air"
expect-row 22 "K7AA      141200 Station 16 on the air"
expect-row 23 ""
expect-pixel 0 0 2
expect-pixel 639 32 2
screen latest.txt
# F: the long beacon takes a second row.
key F
run 0.1
expect-row 8 "W2AA      141200 Long beacon xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
expect-row 9 "xxxxxxxxx and then some more text past eighty"
expect-row 10 "W3AA      141200 Station 3 on the air"
# PgDn: the second page starts with the last entry of the first.
key pgdn
run 0.1
expect-row 5 "--------  ------ ---------------------------------------------------Pg 2 of 2 --"
expect-row 6 "K7AA      141200 Station 16 on the air"
expect-row 7 "K8AA      141200 Station 17 on the air"
expect-row 8 "K9AA      141200 Station 18 on the air"
expect-row 9 ""
screen latest-page2.txt
# Past the last page: the last page again. PgUp: the first.
key pgdn
run 0.1
expect-row 6 "K7AA      141200 Station 16 on the air"
key pgup
run 0.1
expect-row 6 "N0ZEK     141200 @141200/ZEKO 3.06 on line."
