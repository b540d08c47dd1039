# The keys reach their commands: lower case acts as upper case, PgDn zooms the map but pages a
# list, the help pages cycle, ctrl-Q sets two queries however often it is pressed.
clock 1996-09-14 12:00:00.00
boot
type n0zek
key enter
run 0.1
key enter enter enter enter enter
# Transmission off: nothing answers on this line, and each beacon handshake would hold the
# station for seconds.
key ctrl-x
run 3
expect-contains 1 "Rng  64 Miles"
key pgdn
run 1
expect-contains 1 "Rng  32 Miles"
key pgup pgup
run 1
expect-contains 1 "Rng 128 Miles"
key l
run 0.5
expect-contains 2 " LATEST BCNS time of latest receipt "
key h
run 0.5
expect-contains 1 " HELP vr 3.06 "
expect-row 3 " A - All Bcns   F - Full length K - Kill msgs    P - Posits      U - Unhook"
key ?
run 0.5
expect-contains 1 " HELP... Pg 2 "
expect-row 25 " ***** all times are in DATE-TIME-GROUP format (DAY-HOUR-MIN (DDHHMM) ******"
key H
run 0.5
expect-row 23 " The CONTROL PANEL below (C key) shows the status of most ZEKO on/off functions:"
key h
run 0.5
expect-contains 1 " INFORMATION "
expect-row 3 " ZEKO stores new BCNS in the ALL list in sequence  and maintains a LATEST list."
key h
run 0.5
expect-contains 1 " HELP vr 3.06 "
key i
run 0.5
expect-contains 1 " INFORMATION "
key space
run 1
expect-contains 1 "Rng 128 Miles"
# Ctrl-Q twice still queues only two queries; they follow the beacon once transmission is on.
key ctrl-x ctrl-q ctrl-q
run 10
expect-sent "on line.\r"
expect-sent ?ZEKO?\r
expect-sent ?ZEKO?\r
expect-not-sent ?ZEKO?\r
run 5
