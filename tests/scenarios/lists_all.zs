# ALL: every new beacon text in order of receipt, pausing after every 18 entries for a key;
# Q ends the listing, any other key goes on with the next page under the list's head.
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
tnc K1AB>BEACON:Beacon number 1\r
run 0.5
tnc K2AB>BEACON:Beacon number 2\r
run 0.5
tnc K3AB>BEACON:Beacon number 3\r
run 0.5
tnc K4AB>BEACON:Beacon number 4\r
run 0.5
tnc K5AB>BEACON:Beacon number 5\r
run 0.5
tnc K6AB>BEACON:Beacon number 6\r
run 0.5
tnc K7AB>BEACON:Beacon number 7\r
run 0.5
tnc K8AB>BEACON:Beacon number 8\r
run 0.5
tnc K9AB>BEACON:Beacon number 9\r
run 0.5
tnc K10AB>BEACON:Beacon number 10\r
run 0.5
tnc K11AB>BEACON:Beacon number 11\r
run 0.5
tnc K12AB>BEACON:Beacon number 12\r
run 0.5
tnc K13AB>BEACON:Beacon number 13\r
run 0.5
tnc K14AB>BEACON:Beacon number 14\r
run 0.5
tnc K15AB>BEACON:Beacon number 15\r
run 0.5
tnc K16AB>BEACON:Beacon number 16\r
run 0.5
tnc K17AB>BEACON:Beacon number 17\r
run 0.5
tnc K18AB>BEACON:Beacon number 18\r
run 0.5
tnc K19AB>BEACON:Beacon number 19\r
run 0.5
tnc K20AB>BEACON:Beacon number 20\r
run 0.5
key a
run 0.1
expect-row 1 "    ALL BEACONS, SHOWN AT TIME OF FIRST RECEIPT"
expect-row 3 "STATION   RECVED BEACON TEXT"
expect-row 4 "--------  ------ ---------------------------------------------------------------"
expect-row 5 "K1AB      141200 Beacon number 1"
expect-row 22 "K18AB     141200 Beacon number 18"
expect-row 23 ""
expect-row 25 "***  any key to continue, (Q) to QUIT  ***"
expect-pixel 639 17 12
expect-pixel 639 18 0
screen all-paused.txt
# The next page comes under the head again: nothing of it scrolls away.
key space
run 0.1
expect-row 1 "    ALL BEACONS, SHOWN AT TIME OF FIRST RECEIPT"
expect-row 3 "STATION   RECVED BEACON TEXT"
expect-row 5 "K19AB     141200 Beacon number 19"
expect-row 6 "K20AB     141200 Beacon number 20"
expect-row 7 ""
expect-row 25 ""
expect-contains 24 "| xmt"
screen all.txt
# Q at the pause ends the listing there.
key a
run 0.1
key q
run 0.1
expect-row 22 "K18AB     141200 Beacon number 18"
expect-row 23 ""
# ctrl-O lets other packets in; the list then says the log is not kept.
key ctrl-o
run 0.1
key a
run 0.1
expect-row 3 "STATION   RECVED BEACON TEXT [*** While OTHERpkts is on, LOG is not updated ***]"
key q
run 0.1
