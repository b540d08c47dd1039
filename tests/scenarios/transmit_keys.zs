# The transmission keys with a TNC that answers: Alt-B sets the beacon text, T sends it at once
# with the handshake (twice; the TNC's own beacon text is never queued while the own position
# is the placeholder), and ctrl-T talks to the TNC with the backspace echo until Esc.
clock 1996-09-14 12:00:00.00
boot
type n0zek
key enter
run 0.1
# TNC on COM1 at 9600 on VHF, no sensor, local clock.
key enter enter enter enter enter
# Transmission off: only T sends.
key ctrl-x
run 3
expect-not-sent \x03MYCALL
key alt-b
run 0.1
expect-contains 23 "Enter new Beacon Text... "
type Net control tonight\x03
key enter
run 0.1
expect-row 24 " Beacon Text is: @141200/Net control tonight"
key t
# The TNC answers once the handshake has begun.
run 0.1
tnc cmd:\rcmd:\rcmd:\r
run 2
expect-sent \x03MYCALL N0ZEK\rD\rconv\r@141200/Net control tonight\r
expect-not-sent 0000.00N
expect-contains 1 " ToGo:B"
key t
run 0.1
tnc cmd:\rcmd:\rcmd:\rcmd:\r
run 2
# The own position is still the placeholder: the TNC is not left beaconing it.
expect-sent \x03MYCALL N0ZEK\rD\rconv\r@141200/Net control tonight\r
expect-not-sent BT 
# The terminal: the TNC's backslash for the backspace is not shown, the one after B is.
key ctrl-t
run 0.1
expect-contains 23 "Talk to (G)PS/LORAN/WX port or TNC (T)? _"
key t
run 0.1
tnc cmd:\r
run 1.5
expect-row 1 "Entering CMD: mode..."
expect-row 25 "**** POSITION monitoring is disabled.   To return to program, hit ESCAPE  ****"
tnc "cmd:\r"
run 0.1
type A
run 0.1
tnc A
run 0.1
key backspace
run 0.1
tnc \\
run 0.1
type B
run 0.1
tnc B\\
run 0.1
expect-row 1 "cmd:ring CMD: mode..."
expect-row 2 "B\\"
snapshot terminal.png
key esc
run 0.5
expect-sent \x03\rEcho ON\rFLOW on\rBK off\rA\x08B\x03\rEcho OFF\rFLOW off\rD\rCONV\r
expect-contains 1 "ZEKO HAS RESUMED PROCESSING..."
