# Recording to a disk that is full: the station goes on, and says why the recording stopped.
clock 1996-09-14 12:00:00.00
boot
# Transmission off: nothing answers on this line.
key ctrl-x
run 3
expect-contains 25 "Recording stopped: disk full"
tnc K1AB>BEACON:still heard\r
run 1
key l
run 2
expect-row 7 "K1AB      141200 still heard"
