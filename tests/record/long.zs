# A long session on the built-in TNC, for a recording that is cut by kill -9.
boot
run 36000
