# Ctrl-V with a path longer than the rest of the prompt row: the answer runs on over row 24 and
# reaches the TNC whole; a path of more digipeaters than a TNC takes is refused with a word on
# screen and the TNC keeps its path. The advice page stays within its rows.
clock 1996-09-14 12:00:00.00
boot
type n0zek
key enter
run 0.1
# TNC on COM1 at 9600 on VHF, no sensor, local clock.
key enter enter enter enter enter
key ctrl-x
run 3
key ctrl-x ctrl-v
run 0.2
expect-row 1 " VIA DIGIPEATER CONSIDERATIONS:"
expect-row 5 " use the generic alias WIDE for dedicated wide-area digipeaters (in GREEN)."
expect-row 6 " Tailor your connectivity with station calls or the generic RELAY and WIDE"
expect-row 7 " aliases.  The C key shows your present path."
expect-sent \x03UN \r
tnc UNPROTO ZEKO VIA RELAY\r
run 0.05
expect-row 21 "Your current path is via RELAY"
type RELAY,WIDE,W3ABC-10,K3XYZ-12,WIDE
key enter
run 0.2
expect-sent UNPROTO ZEKO VIA RELAY,WIDE,W3ABC-10,K3XYZ-12,WIDE\rUN \r
tnc UNPROTO ZEKO VIA RELAY,WIDE,W3ABC-10,K3XYZ-12,WIDE\r
run 0.15
expect-sent conv\r
key ctrl-x
run 0.1
key space
run 1
# Nine digipeaters: refused, and the TNC is only taken back to converse mode.
key ctrl-x ctrl-v
run 0.2
expect-sent \x03UN \r
tnc UNPROTO ZEKO VIA RELAY,WIDE,W3ABC-10,K3XYZ-12,WIDE\r
run 0.05
type W1AAA-11,W2BBB-12,W3CCC-13,W4DDD-14,W5EEE-15,W6FFF-10,W7GGG-11,W8HHH-12,W9III
key enter
run 0.2
expect-row 22 "Path NOT changed: a TNC takes at most 8 digipeaters."
expect-sent conv\r
expect-not-sent W9III
