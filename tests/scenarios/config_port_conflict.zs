# The sensor on the TNC's own port is ignored with the conflict line: no sensor question, and
# the saved file names the port but no sensor on it.
clock 1996-09-14 12:00:00.00
boot
type w9xyz
key enter enter enter enter
key 1 enter
run 0.1
expect-row 23 " PC clock running on (Z)ulu or (L)ocal (L)?"
key enter
run 1
key alt-c
key s
key enter
run 1
expect-file \CFIG214.ZEK "W9XYZ     141200 @141200/0000.00N/00000.00W/Default Posit"
expect-file \CFIG214.ZEK "COM1:"
expect-file \CFIG214.ZEK " 60 "
