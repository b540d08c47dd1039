# The runner boots the station and acts at the boot's instant, while the start-up waits at its
# first question: the title, the SUSPENDED line in its cyan box on row 25, the question.
clock 2024-03-14 09:30:00.00
boot
expect-row 25 " ***|  Packet Processing is SUSPENDED while blue-boxed PROMPTS are visible |***"
expect-contains 16 "HAM Radio Version 3.06"
expect-pixel 0 336 11
expect-pixel 639 349 11
expect-row 23 " Enter your  CALLSIGN or USERID ?"
screen boot.txt
snapshot boot.png
run 1
