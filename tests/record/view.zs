# The end of a replayed session, seen as the live session saw it: LATEST, POSITS and ALL.
boot
run 70
key l
run 0.5
screen latest.txt
key p
run 0.5
screen posits.txt
key a
run 0.5
screen all.txt
