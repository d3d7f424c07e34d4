#!/usr/bin/env python3
"""Writes a deterministic text file for the load and save benchmarks.

Lines average about 55 bytes, end in CR LF, hold tabs and CP1252 umlauts,
and now and then one runs to several KB. The same size and seed always give
the same bytes.

usage: gen_text.py OUT [SIZE_MB]   (default 256)
"""
import random
import sys

WORDS = [w.encode("cp1252") for w in (
    "der die das und oder nicht Größe Übergang Straße Äpfel öffnen für über "
    "Maß Fuß schön Bär Käse Tür müde Zeile Datei Speicher Block Suche Ersetzen "
    "int return while for if else struct void char const static 0x7fff 42 3.14 "
    "(a, b) {x} [i] -> == != <= >= && || // /* */ # ; : , . ! ? «» € ‰"
).split()]


def make_line(rng):
    roll = rng.random()
    if roll < 0.001:
        count = rng.randint(400, 1200)  # a line of several KB
    elif roll < 0.06:
        count = 0
    else:
        count = rng.randint(3, 21)
    indent = b"\t" * rng.choice((0, 0, 0, 1, 1, 2, 3))
    return indent + b" ".join(rng.choice(WORDS) for _ in range(count)) + b"\r\n"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    size = int(sys.argv[2]) * 1024 * 1024 if len(sys.argv) > 2 else 256 * 1024 * 1024
    rng = random.Random(20261222)
    written = 0
    with open(sys.argv[1], "wb") as out:
        while written < size:
            block = b"".join(make_line(rng) for _ in range(20000))
            block = block[: size - written]
            out.write(block)
            written += len(block)


if __name__ == "__main__":
    main()
