# A sensor on the TNC's own port: the conflict line stays on the row below while the clock
# question is asked.
clock 1996-09-14 12:00:00.00
boot
type w9xyz
key enter enter enter enter
key 1 enter
run 0.1
expect-row 23 " PC clock running on (Z)ulu or (L)ocal (L)?"
expect-row 24 "*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!"
key enter
run 1
