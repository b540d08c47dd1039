# The situation survives a restart: Q, Q and Enter save it to BACKUP.BK and end the station;
# started again, Alt-L brings the stations back. Closing the window saves it the same way, and
# with transmission on hands the beacon to the TNC as quitting does, without asking.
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
tnc K3ZQN>ZEKO,RELAY*:@141130/3905.92N/07650.90W>210/049/Commuting on I-95\r\n
run 0.5
tnc W3ZQG>ZEKO:>Net tonight at 8\r\n
run 0.5
key q
run 0.5
expect-row 2 " The current situation will be saved in BACKUP.BK for restart. To save all data"
expect-row 9 " Hit RETURN to go back to program.  Hit Q to quit.."
# Any other key goes back to the program.
key x
run 0.5
expect-contains 1 "ZEKO HAS RESUMED PROCESSING..."
expect-row 23 "Enter next ZEKO command..."
# With transmission on, quitting first hands the beacon to the TNC.
key ctrl-x
key q
run 0.5
key q
run 1
expect-contains 11 "To SILENCE your BEACON, enter 0."
key enter
run 1
expect-sent "B E 120\r"
expect-contains 23 "Enter file if other than (BACKUP.BK)"
key enter
run 0.5
expect-file BACKUP.BK "K3ZQN     141200 @141130/3905.92N/07650.90W>210/049/Commuting on I-95"
expect-file BACKUP.BK "W3ZQG     141200 >Net tonight at 8"

clock 1996-09-14 13:00:00.00
boot
# No configuration was saved (Alt-C was not used): the questions come again.
type n0zek
key enter
run 0.1
key enter enter enter enter enter
key ctrl-x
run 3
key alt-l
run 0.5
expect-contains 2 " LATEST BCNS time of latest receipt "
expect-row 7 "K3ZQN     141200 @141130/3905.92N/07650.90W>210/049/Commuting on I-95"
expect-row 8 "W3ZQG     141200 >Net tonight at 8"
key p
run 0.5
expect-contains 7 "K3ZQN     141200 @141130/3905.92N/07650.90W>210/049/Commuting on I-95"
tnc K1ABC>ZEKO:>Just arrived\r\n
run 0.5
key ctrl-x
run 0.5
close
run 1
expect-sent "\x03B E 120\r"
expect-sent "Echo on\r"
expect-file BACKUP.BK "K1ABC     141300 >Just arrived"
expect-file BACKUP.BK "W3ZQG     141200 >Net tonight at 8"
