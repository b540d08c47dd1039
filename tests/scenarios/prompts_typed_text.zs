# What a prompt takes: no more characters than its answer uses, and never over the row below
# (the message text fills its row to the last column, then refuses keys); only printable
# ASCII, since a typed text goes on the air (keys of other characters are refused, not sent as
# bytes of the PC's character set); Esc answers as an empty answer does, so the prompt lets go
# and the station hears again.
clock 1996-09-14 12:00:00.00
boot
type n0zek
key enter
run 0.1
key enter enter enter enter enter
run 30
key s
run 0.5
type w3zqg
key enter
run 0.1
type 0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789
run 0.5
expect-row 23 "Entr MsgText:0123456789012345678901234567890123456789012345678901234567890123456"
expect-contains 24 "* Use text  editor to customize these lines"
key enter
run 1
expect-sent \rW3ZQG    :0123456789012345678901234567890123456789012345678901234567890123456{1\r
key s
run 0.5
type k3zqn
key enter
run 0.1
type Grüße at 5
key enter
run 1
expect-sent K3ZQN    :Gre at 5{2\r
# Esc at the message text: no message, and the prompt lets the station hear again.
key s
run 0.5
key enter
run 0.1
type Never mind
key esc
run 0.5
tnc K3ZQN>ZEKO:>Heard after Esc\r\n
run 1
expect-row 25 "New:K3ZQN>ZEKO:>Heard after Esc"
expect-not-sent Never mind
# Esc at a question of one key answers it as Enter does: the default, no WIDE alias.
key shift-f1
run 0.5
expect-contains 18 "PROCEED (Y/N) WITH SETTING THIS STATION TO ALIAS OF WIDE? (N)"
key esc
run 0.5
expect-not-sent MYA WIDE
