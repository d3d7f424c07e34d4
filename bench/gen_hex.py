#!/usr/bin/env python3
"""Writes SIZE_MB megabytes of text lines with MARKER on a line of its own
once every EVERY_MB megabytes (so a 4096 MB file holds about 1000 markers).

usage: gen_hex.py FILE SIZE_MB [EVERY_MB] [MARKER]
"""
import os
import sys

path = sys.argv[1]
size_mb = int(sys.argv[2])
every = int(sys.argv[3]) if len(sys.argv) > 3 else 4
marker = (sys.argv[4] if len(sys.argv) > 4 else "Kuckuck42!").encode()

lines = []
n = 0
block = bytearray()
while len(block) < (1 << 20):
    line = b"Zeile %d mit Text und Zahlen %d\n" % (n, (n * 2654435761) % 100000)
    block += line
    n += 1
block = bytes(block[: 1 << 20])
# The marker replaces the start of the block's second line, keeping the size.
cut = block.index(b"\n") + 1
marked = block[:cut] + marker + b"\n" + block[cut + len(marker) + 1 :]
marked = marked[: 1 << 20]
fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
for i in range(size_mb):
    os.write(fd, marked if i % every == 0 else block)
os.close(fd)
