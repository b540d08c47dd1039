# The map keys after the first start: C shows the control panel, PgDn zooms in and redraws,
# Alt-F R redraws without the roads and says so, G draws the grid squares with the cursor's
# locator, R the range rings, and the arrows move the cursor.
clock 1996-09-14 12:00:00.00
boot
type n0zek
key enter
run 0.1
# TNC on COM1 at 9600 on VHF, no sensor, local clock.
key enter enter enter enter enter
# Transmission off: nothing answers on this line, and each beacon handshake would hold the
# station for seconds.
key ctrl-x
run 3
key c
run 0.5
expect-row 24 "     | TNC | xmt | UP | DR | LOG | DF | BCNS | cw | VHF | RELAY"
key pgdn
run 0.5
expect-contains 1 " Rng  32 Miles"
expect-row 2 " Lat  39 18   N"
key alt-f
run 0.2
expect-row 23 " Features: Boarders, Calls, Dim, Headings, Labels, Msgs, Roads, Water, Tint ? _"
key r
run 0.5
expect-row 23 ""
expect-contains 1 " Rng  32 Miles    Features OFF = R"
key g
run 0.5
expect-row 4 " Grid-SQ FM19vh                                   (shift)arrows, NumLok off and"
key r
run 0.5
expect-pixel 516 200 7
expect-pixel 418 200 7
expect-pixel 124 200 7
# Shift-Right steps 20 pixels east, Up 5 pixels north; the read-out follows once the keys
# have been quiet for a tenth of a second.
key shift-right
run 0.5
expect-row 3 " Lon 076 08.16W                                   Move cursor to your  QTH with"
key up up
run 0.5
expect-row 2 " Lat  39 19.92N"
