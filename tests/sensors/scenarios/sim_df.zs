# The demo station with the simulated Doppler direction finder on COM2: bearings to the
# south-east ride in the own position report and the map draws the bearing line.
clock 1996-09-14 12:00:00.00
boot
run 130
expect-contains 24 "| DF  | XMT |"
expect-contains 1 " DF Bearing/Hits-Quality = 157/807"
expect-sent /3858.50N/07629.50W\\135/807/Doppler DF Bearing/Quality\r
expect-sent @141202/3858.50N/07629.50W
snapshot sim-df.png
