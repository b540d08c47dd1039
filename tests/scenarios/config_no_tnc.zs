# No TNC: the port is NONE, transmitting goes off and the baud and band questions are skipped;
# a short callsign becomes NOCALL; the same port for the sensor is a conflict.
clock 1996-09-14 12:00:00.00
boot
type ab
key enter
key n enter
run 0.1
expect-row 23 " COM(1), COM(2), or (N)one for GPS/LORAN/WX/DF (N)?"
key enter
key enter
run 1
key alt-c
key s
key enter
run 1
expect-file \CFIG214.ZEK "NOCALL    141200 @141200/0000.00N/00000.00W/Default Posit"
expect-file \CFIG214.ZEK "NONE"
expect-file \CFIG214.ZEK " 0 "
