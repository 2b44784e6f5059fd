#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints each text's length as the program stores it: Windows-1252, CR LF line breaks,
# no line break after the last line. Also flags characters Windows-1252 cannot hold
# and the longest line.
import sys

for path in sys.argv[1:]:
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if text.endswith("\n"):
        text = text[:-1]
    stored = text.replace("\n", "\r\n")
    bad = sorted({c for c in text if c != "\n" and not c.encode("cp1252", "ignore")})
    longest = max((len(l) for l in text.split("\n")), default=0)
    lines = text.count("\n") + 1 if text else 0
    print(f"{len(stored):6d} chars  {lines:4d} lines  longest {longest:4d}  {path}"
          + (f"  NOT CP1252: {''.join(bad)!r}" if bad else ""))
