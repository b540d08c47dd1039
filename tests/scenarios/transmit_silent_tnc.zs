# A TNC that does not answer: the beacon handshake waits out its read time-outs, says so on
# row 1, and sends the beacon regardless; the ToGo box then counts down to the next one.
clock 1996-09-14 12:00:00.00
boot
type n0zek
key enter
run 0.1
# TNC on COM1 at 9600 on VHF, no sensor, local clock.
key enter enter enter enter enter
run 3.5
expect-sent ?ZEKO?\r
expect-sent \x03
expect-not-sent MYCALL
expect-contains 1 " Sending to TNC      "
# No answer to control-C: a carriage return and a second read, then the test for "cmd:".
run 2.5
expect-contains 1 "At 1200  *TNC not respondng*"
expect-sent \r
run 3
expect-sent MYCALL N0ZEK\rD\rconv\r@141200/ZEKO 3.06 on line.\r
# The position is still the placeholder: not sent.
expect-not-sent 0000.00N
expect-sent ?ZEKO?\r
run 1
expect-contains 1 " ToGo:B1m P5 "
run 10
# The position came again 8 seconds later, unchanged, and now waits 18.
expect-contains 1 " ToGo:B1m P14 "
snapshot togo.png
