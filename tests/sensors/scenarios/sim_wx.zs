# The demo station with the simulated weather station on COM2: its reading rides in the own
# position report from the symbol column on, and shows on row 1.
clock 1996-09-14 12:00:00.00
boot
run 130
expect-contains 24 "| WX  | XMT |"
expect-contains 1 " N0ZEK    270:008 MPH 058\xF8F 000 in"
expect-sent @141202/3858.50N/07629.50W_270/008/T058/R000/WXstn(auto)\r
snapshot sim-wx.png
