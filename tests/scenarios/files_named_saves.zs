# Ctrl-S with logging off still writes the track history and beacon log beside the backup;
# ctrl-L takes a frequency's digits alone, and that file is the next ctrl-S default; a name
# that would reach outside the data directory is refused at every file prompt.
clock 1996-09-14 12:00:00.00
boot
type n0zek
key enter
run 0.1
key enter enter enter enter enter
key ctrl-x
run 3
tnc K3ZQN>ZEKO,RELAY*:@141130/3905.92N/07650.90W>210/049/Commuting on I-95\r\n
run 0.5
tnc W3ZQG>ZEKO:>Net tonight at 8\r\n
run 0.5
# Logging off.
key ctrl-g
run 0.5
expect-contains 24 "| log |"
key ctrl-s
run 0.5
expect-row 24 " Consider using the format FREQxxxx or HFxxxxx for saving stations on this freq"
expect-contains 23 "Enter file if other than (BK141200.BK)"
type FREQ1450
key enter
run 0.5
expect-row 24 "SAVING BACKUP=FREQ1450.BK | TRACK-HISTORY=TK141200.HST | BEACON-LOG=BL141200.LOG"
expect-file FREQ1450.BK "W3ZQG     141200 >Net tonight at 8"
expect-file TK141200.HST "K3ZQN     141200 @141130/3905.92N/07650.90W>210/049/Commuting on I-95"
expect-file BL141200.LOG "W3ZQG     141200 >Net tonight at 8"
key alt-z
run 0.5
key ctrl-l
run 0.5
expect-row 6 "FREQ1450.BK"
expect-contains 23 "Enter file for reload (or CR for none):"
type 1450
key enter
run 0.5
expect-row 7 "K3ZQN     141200 @141130/3905.92N/07650.90W>210/049/Commuting on I-95"
key ctrl-s
run 0.5
expect-contains 23 "Enter file if other than (FREQ1450.BK)"
type ../EVIL
key enter
run 0.05
expect-contains 1 "../EVIL.BK-BadName"
expect-row 24 "NOT SAVED: ../EVIL.BK could not be written"
key ctrl-l
run 0.5
type ../EVIL.BK
key enter
run 0.05
expect-contains 1 "../EVIL.BK-BadName"
key alt-r
run 0.2
key f
run 0.5
expect-row 7 "The following TRACK HISTORY files are in this directory:"
expect-row 9 "TK141200.HST"
type ../TK141200
key enter
run 0.5
expect-row 23 " FILE ERROR!"
