# The first run asks the questions; Alt-C saves the answers with an extension, and the file
# holds the 23 lines the next start reads.
clock 1996-09-14 12:00:00.00
boot
expect-row 23 " Enter your  CALLSIGN or USERID ?"
type n0zek
key enter
run 0.1
expect-row 23 " COM(1), COM(2), or (N)one for TNC (1)?"
key 2 enter
run 0.1
expect-row 23 " TNC baud rate (9600)?"
type 4800
key enter
run 0.1
expect-row 23 " Band HF or VHF (VHF)?"
key h enter
run 0.1
expect-row 23 " COM(1), COM(2), or (N)one for GPS/LORAN/WX/DF (N)?"
key 1 enter
run 0.1
expect-row 23 " (W)eather station, (D)opplerDF or (G)PS/LORAN connected to COM1:?"
key w enter
run 0.1
expect-row 23 " RainGuage connected (Y/N) (N)?"
key y enter
run 0.1
expect-contains 23 "Enter desired GPS/LORAN/WX/DF screen refresh period in secs ( 20) "
type 30
key enter
run 0.1
expect-row 23 " PC clock running on (Z)ulu or (L)ocal (L)?"
key z enter
# Transmission off: nothing answers on this line, and each beacon handshake would hold the
# station for seconds.
key ctrl-x
# The TNC is initialised (a second of commands) before the first-start hint shows.
run 3
expect-contains 23 "** MAP is defaulted to Lat/Long/Rng given on 1st 3 lines of MAPLIST.map file **"
key alt-c
run 0.1
expect-contains 23 " Save configuration file or Delete it (S or D)? _"
key s
run 0.1
expect-contains 24 " You may specify a 3 char extension to your CFIG filename so that when you"
expect-contains 23 " Enter your CFIG extension (ie, GPS,MOB,WX,HF,VHF, etc) (ZEK)"
type /hf
key enter
run 1
expect-row 23 "Saving Configuration to \\CFIG214.hf...  DONE!"
expect-file \CFIG214.hf "N0ZEK     141200 @141200/0000.00N/00000.00W/Default Posit"
expect-file \CFIG214.hf "COM2:"
expect-file \CFIG214.hf "TNC"
expect-file \CFIG214.hf "-1 "
expect-file \CFIG214.hf "4800"
expect-file \CFIG214.hf "RELAY"
expect-file \CFIG214.hf "COM1:"
expect-file \CFIG214.hf "2400"
expect-file \CFIG214.hf " 30 "
expect-file \CFIG214.hf " 720 "
