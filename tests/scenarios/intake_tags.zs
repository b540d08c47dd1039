# Row 25 after each monitor line: its four-character tag, then the packet as heard.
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
tnc N3QZP>BEACON:Univ radio club station\r\n
run 0.5
expect-row 25 "New:N3QZP>BEACON:Univ radio club station"
tnc KC3ZQV>TEST:test 1 2 3\r\n
run 0.5
expect-row 25 "To?:KC3ZQV>TEST:test 1 2 3"
tnc N0ZEK>ZEKO,RELAY*:Own packet heard back\r\n
run 0.5
expect-row 25 "My: N0ZEK>ZEKO,RELAY*:Own packet heard back"
tnc N0ABC>BEACON,RELAY,WI:header end too late\r\n
run 0.5
expect-row 25 "Hdr?N0ABC>BEACON,RELAY,WI:header end too late"
tnc W3>BEACON:source too short\r\n
run 0.5
expect-row 25 "No>:W3>BEACON:source too short"
tnc cmd:N3QZP>ZEKO,RELAY*:K3QZR    :Are you going to the York hamfest?{2\r\n
run 0.5
expect-row 25 "Msg:N3QZP>ZEKO,RELAY*:K3QZR    :Are you going to the York hamfest?{2"
tnc N3QZP>BEACON:Univ radio club station\r\n
run 0.5
expect-row 25 "BCN:N3QZP>BEACON:Univ radio club station"
# A line that never ends is taken as it stands after a second.
tnc K3ZQL>BEACON:no line end
run 1.5
expect-row 25 "New:K3ZQL>BEACON:no line end"
