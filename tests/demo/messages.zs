# A message to the demo's committee boat through the built-in TNC: it goes out, is retried
# (the first copy is lost on the way) and is marked acknowledged; the boat then writes to the
# station, which shows the message. (The stations of the map may draw over the window's
# right end.)
clock 1996-09-14 19:00:00.00
boot
run 20
key s
run 0.5
type KB3QZD
key enter
run 0.1
type Race results yet?
key enter
run 1
expect-contains 23 "To KB3QZD   :Race results yet?"
run 40
expect-contains 23 "To KB3QZD   *ACK* results yet?"
run 120
expect-contains 22 "To KB3QZD   *ACK* results yet?"
expect-contains 23 "Fm KB3QZD   :Copy your position fine from the committee boat"
snapshot demo-messages.png
