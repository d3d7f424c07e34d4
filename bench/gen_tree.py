#!/usr/bin/env python3
"""Writes a deterministic directory tree for the global search benchmark.

20000 files in about 1200 folders up to five levels deep, about 420 MB in
all, sizes from a few bytes to a few MB; about 6% binary files (with zero
bytes); text files are German prose lines with CR LF. The rare word
"Zwetschgenroester" stands in 25 text files and 3 binary files. The same
seed always gives the same tree.

usage: gen_tree.py OUT_DIR [TOTAL_MB]   (default 420)
"""
import os
import random
import sys

RARE = b"Zwetschgenroester"
WORDS = [w.encode("cp1252") for w in (
    "der die das und oder nicht Größe Übergang Straße Äpfel öffnen für über "
    "Maß Fuß schön Bär Käse Tür müde Zeile Datei Speicher Block Suche Haus "
    "Kuckuck Wald Brot Wasser Sonne Regen Wind Berg Tal Fluss See Stadt Land"
).split()]


def folders(rng, root, count):
    out = [root]
    while len(out) < count:
        parent = rng.choice(out)
        if parent.count(os.sep) - root.count(os.sep) >= 5:
            continue
        out.append(os.path.join(parent, "ordner%04d" % len(out)))
    return out


def text_bytes(rng, size, rare):
    lines = []
    total = 0
    rare_at = rng.randint(0, max(0, size // 60)) if rare else -1
    n = 0
    while total < size:
        line = b" ".join(rng.choice(WORDS) for _ in range(rng.randint(3, 14)))
        if n == rare_at:
            line += b" " + RARE
        lines.append(line + b"\r\n")
        total += len(line) + 2
        n += 1
    return b"".join(lines)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    root = sys.argv[1]
    total_mb = int(sys.argv[2]) if len(sys.argv) > 2 else 420
    rng = random.Random(20261224)
    dirs = folders(rng, root, 1200)
    for d in dirs:
        os.makedirs(d, exist_ok=True)
    count = 20000
    # Sizes: mostly small, some large; scaled to the total.
    raw = [rng.paretovariate(1.2) for _ in range(count)]
    scale = total_mb * 1024 * 1024 / sum(raw)
    sizes = [max(8, min(int(r * scale), 6 * 1024 * 1024)) for r in raw]
    binary = set(rng.sample(range(count), count * 6 // 100))
    text_indices = [i for i in range(count) if i not in binary]
    rare_text = set(rng.sample(text_indices, 25))
    rare_binary = set(rng.sample(sorted(binary), 3))
    for i in range(count):
        d = dirs[i % len(dirs)]
        if i in binary:
            data = bytearray(rng.getrandbits(8) for _ in range(min(sizes[i], 4096)))
            data = bytes(data) * (sizes[i] // max(1, len(data)) + 1)
            data = data[: sizes[i]].replace(RARE, b"x")
            if i in rare_binary:
                data = data[: len(data) // 2] + b"\0" + RARE + data[len(data) // 2:]
            name = "daten%05d.bin" % i
        else:
            data = text_bytes(rng, sizes[i], i in rare_text)
            name = "text%05d.txt" % i
        with open(os.path.join(d, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
