# A key whose command is not built yet says so on row 24, over whatever its screen drew, and
# the station goes on: packets are still heard and the next keys still work. Steps the station
# runs by itself (here the message handler) stay quiet.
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
key q
run 0.5
expect-row 24 "Not built yet: quit dialogue"
expect-contains 1 "Rng  64 Miles"
snapshot not-built-map.png
tnc K3ZQN>ZEKO,RELAY*:@141130/3905.92N/07650.90W>210/049/Commuting on I-95\r\n
run 0.5
expect-row 25 "New:K3ZQN>ZEKO,RELAY*:@141130/3905.92N/07650.90W>210/049/Commuting on I-95"
expect-row 24 "Bcn:K3ZQN     141200 @141130/3905.92N/07650.90W>210/049/Commuting on I-95"
# What the station runs by itself leaves no note: the beacon stays on row 24.
tnc W3ZQG>ZEKO:N0ZEK    :Meet at the dock{1\r\n
run 0.5
expect-row 25 "Msg:W3ZQG>ZEKO:N0ZEK    :Meet at the dock{1"
expect-row 24 "Bcn:K3ZQN     141200 @141130/3905.92N/07650.90W>210/049/Commuting on I-95"
key s
run 0.5
expect-row 24 "Not built yet: sending a message"
# C draws the control panel again.
key c
run 0.5
expect-contains 24 "| TNC | xmt | UP | DR | LOG | DF | BCNS | cw | VHF | RELAY"
# Alt-K shows the LATEST list after purging: the note stands below the list.
key alt-k
run 0.5
expect-contains 2 " LATEST BCNS time of latest receipt "
expect-row 7 "K3ZQN     141200 @141130/3905.92N/07650.90W>210/049/Commuting on I-95"
expect-row 24 "Not built yet: purging old beacons"
snapshot not-built-latest.png
