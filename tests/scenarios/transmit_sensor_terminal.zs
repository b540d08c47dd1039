# Ctrl-T G talks to the GPS on COM2: each key goes out as typed, Enter adds a line feed, and
# what the receiver sends shows only between typed lines.
clock 1996-09-14 12:00:00.00
boot
type n0zek
key enter
run 0.1
# TNC on COM1 at 9600 on VHF, a GPS on COM2 at 4800 with the usual periods, local clock.
key enter enter enter 2 enter g enter enter enter enter enter
# Transmission off: nothing answers on COM1.
key ctrl-x
run 3
key ctrl-t
run 0.1
key g
run 0.1
expect-row 25 "                                        [ ***  Hit ESC to return to ZEKO *** ]"
type I
run 0.1
sensor $GPRMC,120000,A\r\n
run 0.5
expect-row 25 "I"
expect-row 1 ""
type D
key enter
run 0.5
expect-sent2 I
expect-sent2 D\r\n
expect-not-sent2 \r\n
expect-contains 23 "$GPRMC,120000,A"
key esc
run 0.1
expect-row 1 "Enter next ZEKO command..."
expect-not-sent \x03\rEcho ON
