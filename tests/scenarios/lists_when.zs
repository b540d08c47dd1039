# WHEN: packets heard per station and hour, the newest hour on the left. Two stations heard in
# the hour of 12, one of them again after the clock has gone on into the hour of 13.
clock 1996-09-14 12:58:00.00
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
tnc W3ABC>BEACON:Monitoring 146.52\r
run 0.5
tnc K1XYZ>BEACON:Club station\r
run 0.5
tnc W3ABC>BEACON:Monitoring 146.52\r
run 0.5
key w
run 0.1
expect-row 2 "     BEACONS - WHEN HEARD.   NUMBER RECEIVED PER HOUR FOR LAST 24 HOURS"
expect-row 4 "Time(Hrs) 12"
expect-row 5 "--------- ----------------------------------------------------------------------"
expect-row 6 ""
expect-row 7 "W3ABC      2"
expect-row 8 "K1XYZ      1"
expect-row 9 ""
expect-pixel 639 32 4
run 120
tnc K1XYZ>BEACON:Club station\r
run 0.5
key w
run 0.1
expect-row 4 "Time(Hrs) 13 12"
expect-row 7 "W3ABC      .  2"
expect-row 8 "K1XYZ      1  1"
screen when.txt
