# A weather station on COM2: its lines become the own report and row 1; Alt-E types a report
# instead; a beam heading (ctrl-B) takes the same columns and turns weather reporting off.
clock 1996-09-14 12:00:00.00
boot
type n0zek
key enter
run 0.1
# TNC on COM1 at 9600 on VHF, a weather station with a rain gauge on COM2, local clock.
key enter enter enter 2 enter w enter y enter enter enter
# Transmission off until the end: nothing answers on this line.
key ctrl-x
run 3
expect-contains 24 "| WX  | xmt |"
sensor 00C133A0000002D\r00C133A0000002D\r
run 1
expect-contains 1 " N0ZEK    270:019 MPH 002\xF8F 4.5 in"
key alt-e
type 5
key enter
type 10
key enter
type 72
key enter enter
run 0.5
expect-contains 1 " N0ZEK    005:010 MPH 072\xF8F 000 in"
key ctrl-b
type 45
key enter
key 5 t
run 0.5
expect-row 23 " Your WX reporting is NOW OFF.  You must ReSTART ZEKO to resume WX reporting..."
snapshot sensors-keys.png
# The weather station's next lines no longer change the report.
sensor 00C133A0000002D\r00C133A0000002D\r
run 25
key p
run 0.5
expect-row 6 "N0ZEK     141200 @141200/0000.00N/00000.00W\\045/905/DF Bearing & Quality"
