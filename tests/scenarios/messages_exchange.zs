# A message exchange with a TNC that says nothing back: S sends a message at once, the
# station's acknowledgement marks it finished, a message for the station is shown and
# acknowledged straight away, and with ctrl-C the next one is announced in Morse.
clock 1996-09-14 12:00:00.00
boot
type n0zek
key enter
run 0.1
key enter enter enter enter enter
run 30
key s
run 0.5
expect-row 25 " ***  ZEKO msgs are NOT efficient for RAG CHEWS on a busy freq!  Pse CNCT  ***"
expect-row 23 "To:"
type w3zqg
key enter
run 0.1
expect-row 23 "Entr MsgText:"
type Meet at the dock
key enter
run 1
expect-sent \rW3ZQG    :Meet at the dock{1\r
expect-row 23 "To W3ZQG    :Meet at the dock"
tnc W3ZQG>ZEKO,RELAY*:N0ZEK    :ack1\r\n
run 1
expect-row 23 "To W3ZQG    *ACK* at the dock"
expect-not-sent W3ZQG    :ack
tnc K3ZQN>ZEKO:N0ZEK    :Are you on frequency?{4\r\n
run 1
expect-sent K3ZQN    :ack4\r
expect-row 22 "To W3ZQG    *ACK* at the dock"
expect-row 23 "Fm K3ZQN    :Are you on frequency?"
expect-row 25 "Msg:K3ZQN>ZEKO:N0ZEK    :Are you on frequency?{4"
snapshot messages-window.png
# The same message again is acknowledged again, not shown twice.
tnc K3ZQN>ZEKO:N0ZEK    :Are you on frequency?{4\r\n
run 1
expect-row 25 "DUPE[ 1] K3ZQN>ZEKO:N0ZEK    :Are you on frequency?{4"
key ctrl-c
run 0.5
expect-contains 24 "| CW | VHF |"
tnc K3ZQN>ZEKO:N0ZEK    :QSY 147.0{5\r\n
run 0.5
expect-contains 1 "At 1200  Paused - Sending CW"
expect-row 25 "    K3ZQN     :QSY 147."
tones messages-tones.txt
run 30
expect-sent K3ZQN    :ack5\r
# Two messages in, one out: the duplicate added no line.
expect-row 21 "To W3ZQG    *ACK* at the dock"
expect-row 22 "Fm K3ZQN    :Are you on frequency?"
expect-row 23 "Fm K3ZQN    :QSY 147.0"
snapshot messages-after-cw.png
