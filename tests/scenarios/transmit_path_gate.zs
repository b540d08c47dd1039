# Ctrl-V with a TNC that answers "UN": the advice page, the path the TNC holds, a new path set
# with the TNC's own words and read back onto the panel. With GATE in the path every VHF
# transmission (here the weather query) shows the red warning; on HF it does not.
clock 1996-09-14 12:00:00.00
boot
type n0zek
key enter
run 0.1
# TNC on COM1 at 9600 on VHF, no sensor, local clock.
key enter enter enter enter enter
# Transmission off for now: only the keys below send.
key ctrl-x
run 3
# Transmission on for the path change only, within one second, before the next beacon is due.
key ctrl-x ctrl-v
run 0.2
expect-row 1 " VIA DIGIPEATER CONSIDERATIONS:"
expect-sent \x03UN \r
tnc UNPROTO ZEKO VIA RELAY\r
run 0.05
expect-row 21 "Your current path is via RELAY"
type WIDE,GATE
key enter
run 0.2
expect-sent UNPROTO ZEKO VIA WIDE,GATE\rUN \r
tnc UNPROTO ZEKO VIA WIDE,GATE\r
run 0.15
expect-sent conv\r
key ctrl-x
run 0.1
expect-contains 24 "| xmt | UP | DR | LOG | DF | BCNS | cw | VHF | WIDE,GATE"
expect-not-sent MYCALL
# The weather query goes out with transmission off too.
key space
run 1
key ctrl-w
run 0.5
expect-sent ?WX?\r
expect-contains 10 " You have GATE included in your VHF path!  Every "
expect-pixel 122 120 12
snapshot gate.png
key space
run 1
key ctrl-h ctrl-w
run 0.5
expect-sent ?WX?\r
expect-not-sent2 ?WX?
expect-contains 24 "| HF  | WIDE,GATE"
expect-pixel 122 120 0
