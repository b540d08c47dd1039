# Position reports, objects and grid squares on the map screen: row 25 shows each packet's tag;
# a station first heard with a position shows that report as its beacon on row 24; the POSITS
# and LATEST lists then hold the records.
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
tnc K3ZQN>ZEKO,RELAY*:@141130/3905.92N/07650.90W>210/049/Commuting on I-95\r\n
run 0.5
expect-row 25 "New:K3ZQN>ZEKO,RELAY*:@141130/3905.92N/07650.90W>210/049/Commuting on I-95"
expect-row 24 "Bcn:K3ZQN     141200 @141130/3905.92N/07650.90W>210/049/Commuting on I-95"
tnc K3ZQN>ZEKO,RELAY*:@141131/3905.50N/07651.30W>210/049/Commuting on I-95\r\n
run 0.5
expect-row 25 "Pos:K3ZQN>ZEKO,RELAY*:@141131/3905.50N/07651.30W>210/049/Commuting on I-95"
tnc W3ZQG>BEACON:Bay Bridge RELAY digi\r\n
run 0.5
tnc W3ZQG>BEACON:Kent Island !3858.86N/07618.96W#Bay Bridge RELAY digi\r\n
run 0.5
expect-row 25 "Add:W3ZQG>BEACON:Kent Island !3858.86N/07618.96W#Bay Bridge RELAY digi"
tnc W3ZQG>ZEKO:RACEBOAT *141900/3858.24N/07628.51W~154/017/Committee boat\r\n
run 0.5
expect-row 25 "Add:W3ZQG>ZEKO:RACEBOAT *141900/3858.24N/07628.51W~154/017/Committee boat"
tnc W3ZQG>ZEKO:RACEBOAT *141901/3858.30N/07628.60W~154/017/Committee boat\r\n
run 0.5
expect-row 25 "Pos:W3ZQG>ZEKO:RACEBOAT *141901/3858.30N/07628.60W~154/017/Committee boat"
tnc W3ZQG>ZEKO:[FM29] Home, no GPS yet\r\n
run 0.5
expect-row 25 "Pos:W3ZQG>ZEKO:[FM29] Home, no GPS yet"
# Separators in the wrong place: no position, a status text.
tnc W3ZQG>ZEKO:@141130 3905.92N/07650.90W>210/049\r\n
run 0.5
expect-row 25 "New:W3ZQG>ZEKO:@141130 3905.92N/07650.90W>210/049"
# What the lists hold.
key p
run 0.1
expect-row 7 "K3ZQN     141200 @141131/3905.50N/07651.30W>210/049/Commuting on I-95"
# The grid square replaced the fixed position of W3ZQG; the object names who reported it.
expect-row 8 "W3ZQG     141200 !******/3917   N/07441   WGrid SQ rept (not shown below 128 mi)"
expect-row 9 "RACEBOAT  141200 *141901/3858.30N/07628.60W~154/017/Committee boat         <ZQG>"
key l
run 0.1
expect-row 7 "K3ZQN     141200 @141130/3905.92N/07650.90W>210/049/Commuting on I-95"
expect-row 8 "W3ZQG     141200 @141130 3905.92N/07650.90W>210/049"
