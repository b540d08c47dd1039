# POSITS: the stations that sent positions, each with its report from column 18 and the flag
# column between callsign and RECVED; the track memory's fill on row 25 and the legend.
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
tnc W3ABC>ZEKO,RELAY:@141155/3830.12N/07615.25W>090/045 going home\r
run 0.5
tnc K1XYZ>BEACON:!3912.50N/07630.00W-Club station\r
run 0.5
tnc N2DEF>ZEKO:[FM19la]\r
run 0.5
key p
run 0.1
expect-row 2 "     POSITIONS!  (80 yard Dupe filter is on)          Hook with cursr & Enter"
expect-row 4 "UNIT      RECVED ENTERED   LAT      LONG    CSE SPD Comments"
expect-row 5 "--------- ------ ------- -------- ---------$--- --- ---------------------------"
expect-contains 6 "N0ZEK     "
expect-row 7 "W3ABC     141200 @141155/3830.12N/07615.25W>090/045 going home"
expect-row 8 "K1XYZ     141200 !******/3912.50N/07630.00W-Club station"
expect-contains 9 "N2DEF     141200 !******/"
expect-row 10 ""
expect-row 23 " ! fixed site,  @/z Local or Zulu time,  #Markd for special display, T Tracking"
expect-row 24 " * reported objects (violet),   + marked for UPLINK (yellow),    A Alarm is set"
expect-contains 25 "Track Memory is 1 % full."
expect-pixel 639 32 3
expect-pixel 0 308 14
# The list cursor starts on the underline row; Down moves it one row onto the first entry.
expect-pixel 135 62 14
key down
run 0.1
expect-pixel 135 62 0
expect-pixel 135 76 14
screen posits.txt
# Alt-P turns the movement filter off and says so in the title.
key alt-p
run 0.1
expect-row 2 "     Dupe Filter OFF!  ALL POSITS will be SAVED!      Hook with cursr & Enter"
# With fewer than 17 entries there is one page: PgDn shows it again.
key pgdn
run 0.1
expect-row 5 "--------- ------ ------- -------- ---------$--- --- ---------------------------"
expect-row 7 "W3ABC     141200 @141155/3830.12N/07615.25W>090/045 going home"
