# An object put on the map at the cursor: the editor's questions on the prompt rows, the record
# it builds, the object drawn and hooked for display, and its lines on LATEST and POSITS, marked
# "+" for uplink, and sent as an object packet. First Ins places the own station, still at its default position, at the cursor.
clock 1996-09-14 12:00:00.00
boot
type n0zek
key enter
run 0.1
# TNC on COM1 at 9600 on VHF, no sensor, local clock.
key enter enter enter enter enter
# Transmission off while the editor is tried; nothing answers on this line.
key ctrl-x
run 3
key left left right up
run 0.5
# Ins with the own station unplaced: the editor on entry 0 at the cursor, not hooked after.
key ins
run 0.1
key enter
run 0.1
expect-row 24 "POS: N0ZEK     141200 +141200/3919.92N/07613.92W/Default Posit"
key enter enter enter enter
type y
key enter
run 0.5
expect-contains 22 "Cursr@"
key up
run 0.5
key alt-a
run 0.1
expect-contains 23 " Enter callsign or object name to add?"
type BUOY1
key enter
run 0.1
expect-contains 23 " Enter letter indicating object type? _"
expect-row 24 " Air Bbs Circle Digi Emergcy Fire  Gatewy Hump tcpIp J Kross Location Mbox Node"
expect-row 25 " Obj Prtble Qth Rail Ship Triangle U Vehicle Wx dXclstr Y Z *snow @storm `storm"
key s
run 0.1
expect-contains 23 "Enter new COURSE (000)"
expect-row 24 "POS: BUOY1     141200 +141200/3921.84N/07613.92W~object"
type 90
key enter
run 0.1
expect-contains 23 "Enter new SPEED  (000)"
type 5
key enter
run 0.1
expect-contains 23 "Enter new or modified comments (or hit CR if same)?"
type Drifting south
key enter
run 0.1
expect-contains 23 "Enter DAY-TIME (DDHHMM) or CR if now"
key enter
run 0.1
expect-contains 23 "PosCor position correct and accurate (y/n)"
expect-row 24 "POS: BUOY1     141200 +141200/3921.84N/07613.92W~090/005/Drifting south"
# Anything but y or n beeps and asks again.
type x
key enter
run 0.1
expect-contains 23 "PosCor position correct and accurate (y/n)"
type y
key enter
run 0.5
expect-contains 22 "Cursr@ BUOY1"
expect-contains 23 "Pos:+141200/3921.84N/07613.92W~090/005/Drifting south"
# Drawn where the cursor was: the ship symbol in yellow beside its name.
snapshot object-added.png
tones object-tones.txt
key l
run 0.5
expect-row 7 "BUOY1     141200 +141200/Drifting south"
key p
run 0.5
expect-row 7 "BUOY1     141200 +141200/3921.84N/07613.92W~090/005/Drifting south"
expect-row 6 "N0ZEK     141200 +141200/3919.92N/07613.92W/Default Posit"
# With transmission on again, the next scheduler pass sends the object: its name, "*" and the
# record from its ENTERED time on.
key ctrl-x
run 20
expect-sent BUOY1    *141200/3921.84N/07613.92W~090/005/Drifting south\r
sent object-sent.txt
