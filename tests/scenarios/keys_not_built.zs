# A key whose command is not built yet says so on row 24, over whatever its screen drew, and
# the station goes on: packets are still heard and the next keys still work. Steps the station
# runs by itself (here the TNC's own course and speed) stay quiet.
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
key alt-e
run 0.5
expect-row 24 "Not built yet: manual weather report"
expect-contains 1 "Rng  64 Miles"
snapshot not-built-map.png
tnc K3ZQN>ZEKO,RELAY*:@141130/3905.92N/07650.90W>210/049/Commuting on I-95\r\n
run 0.5
expect-row 25 "New:K3ZQN>ZEKO,RELAY*:@141130/3905.92N/07650.90W>210/049/Commuting on I-95"
expect-row 24 "Bcn:K3ZQN     141200 @141130/3905.92N/07650.90W>210/049/Commuting on I-95"
# What the station runs by itself leaves no note: the beacon stays on row 24.
tnc $GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\r\n
run 0.5
expect-row 25 "LN2:$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48"
expect-row 24 "Bcn:K3ZQN     141200 @141130/3905.92N/07650.90W>210/049/Commuting on I-95"
key ctrl-b
run 0.5
expect-row 24 "Not built yet: beam heading"
# C draws the control panel again.
key c
run 0.5
expect-contains 24 "| TNC | xmt | UP | DR | LOG | DF | BCNS | cw | VHF | RELAY"
