# With --video cga the EGA mode is refused: the station comes up in 640x200 with 8-pixel rows,
# its row-25 box from pixel line 192 to 199.
boot
expect-row 25 " ***|  Packet Processing is SUSPENDED while blue-boxed PROMPTS are visible |***"
expect-pixel 0 192 11
expect-pixel 639 199 11
expect-pixel 0 200 -1
expect-row 23 " Enter your  CALLSIGN or USERID ?"
run 1
