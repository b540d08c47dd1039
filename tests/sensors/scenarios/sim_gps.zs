# The demo station with the simulated GPS on COM2: the own station drives west out of
# Annapolis on US-50 at 40 knots, and each new fix goes out on the sensor period (60 s).
clock 1996-09-14 12:00:00.00
boot
run 40
expect-contains 24 "| GPS | XMT |"
# The first burst ends on a GGA and its VTG; later ones on an RMC. Times are UTC.
expect-sent z141700/3858.71N/07629.53Wo277/040/GGA FIX\r
run 60
expect-sent z141700/3858.78N/07630.32Wo277/040/RMC Fix\r
run 60
expect-sent z141701/3858.86N/07631.17Wo277/040/RMC Fix\r
snapshot sim-gps.png
