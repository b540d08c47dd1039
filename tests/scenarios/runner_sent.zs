# The runner answers the questionnaire with COM1: as the TNC, then watches what the station
# sends on the in-memory line: the two network queries of the first housekeeping runs.
clock 2024-03-14 09:30:00.00
boot
type n0call
key enter
run 0.1
# TNC on COM1 at 9600 on VHF, no sensor, local clock.
key enter enter enter enter enter
# The second query follows the first beacon, whose handshake waits for the silent line.
run 10
expect-sent ?ZEKO?\r
expect-sent ?ZEKO?\r
sent sent.txt
screen after-queries.txt
