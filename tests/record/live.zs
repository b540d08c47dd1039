# A session on an in-memory TNC line: beacons, positions, an object, a message, control
# bytes and a line cut short. Nothing answers the station's handshakes here, and the lines that
# come during one are taken as the TNC's answers: a replay must do the same with them.
clock 1996-09-14 12:00:00.00
boot
run 3
tnc K1AB>BEACON:Beacon number 1\r
run 0.5
tnc W3ZQU>ZEKO,RELAY*:@141200/3957.64N/07643.65W>172/039/I-83 south of York\r
run 1.5
tnc K3ZQN>ZEKO,RELAY*:@141201/3905.92N/07650.90W>210/049/Commuting on I-95\r
run 2
tnc KB3QZD>ZEKO:RACEBOAT *141201/3858.24N/07628.51W~154/017/Committee boat\r
run 0.7
tnc N3QZP>ZEKO,RELAY*:\x1b[2J status with an escape \x1a and a ctrl-Z\r
run 1
tnc W3ZQG>BEACON:Kent Island !3858.86N/07618.96W#Bay Bridge RELAY digi\r
run 0.3
tnc KB3QZD>ZEKO::N0ZEK    :Hello from the committee boat{12\r
run 2
tnc W1CUT>BEACON:this line is cut
run 3
tnc \r\nW3ZQU>ZEKO,RELAY*:@141203/3955.10N/07642.00W>172/041/I-83 further south\r
run 40
tnc K2AB>BEACON:Beacon number 2\r
run 5
key l
run 0.5
screen latest.txt
key p
run 0.5
screen posits.txt
key a
run 0.5
screen all.txt
