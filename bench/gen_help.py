#!/usr/bin/env python3
"""Writes a valid help file of about SIZE_MB megabytes (default 15): a contents
topic linking the first chapters and then numbered topics, each with three
keywords and a link to the one before it. Deterministic.

usage: bench/gen_help.py OUT [SIZE_MB]
"""
import random
import sys

out_path = sys.argv[1]
target = int(float(sys.argv[2]) * 1024 * 1024) if len(sys.argv) > 2 else 15 * 1024 * 1024
random.seed(23)
words = ["Funktion", "Variable", "Schleife", "Zeichen", "Datei", "Liste", "Menge", "Wert",
         "Größe", "Ärger"]
lines = ["@titel Große Hilfe", "@inhalt 1", "", "= 1 Inhalt", "Die Themen:"]
lines += ["- [[%d]]" % k for k in range(2, 200)]
size = sum(len(l.encode()) + 1 for l in lines)
number = 1
while size < target - 2000:
    number += 1
    topic = [
        "= %d %s %d" % (number, random.choice(words), number),
        "@stichwort %s%d; %s_%d; Befehl%d" % (random.choice(words), number,
                                              random.choice(words).lower(), number, number),
        ("Dies ist der Text des Themas %d. Er beschreibt [[%d]] und weitere Dinge, die man "
         "wissen sollte, um den Befehl zu verwenden. " % (number, max(2, number - 1))) * 2,
        "",
    ]
    lines += topic
    size += sum(len(l.encode()) + 1 for l in topic)
with open(out_path, "w", encoding="utf-8") as f:
    f.write("\n".join(lines) + "\n")
