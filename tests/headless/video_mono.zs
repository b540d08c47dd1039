# With --video mono the 16-colour 640x200 mode is refused too: the two-colour mode shows every
# colour but black as white.
boot
expect-row 25 " ***|  Packet Processing is SUSPENDED while blue-boxed PROMPTS are visible |***"
expect-pixel 0 192 15
expect-pixel 639 199 15
expect-pixel 0 200 -1
run 1
