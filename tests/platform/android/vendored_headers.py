"""Fails when a vendored header is not the installed package's: a file missing on either side,
or a line whose code differs. The vendored copies reword a few comments and parse-error
messages, so lines may differ in their letters alone (digits, operators, brackets and the
line count stay those of the installed copy)."""

import re
import sys
from pathlib import Path

vendored = Path(sys.argv[1])
installed = {"nlohmann": Path("/usr/include/nlohmann"), "stb": Path("/usr/include/stb")}
letters = re.compile(r"[A-Za-z ]+")
problems, count, reworded = [], 0, 0
for folder, source in installed.items():
    ours = {p.relative_to(vendored / folder) for p in (vendored / folder).rglob("*") if p.is_file()}
    # stb's package holds more headers than the phone build uses; nlohmann's must be whole.
    theirs = {p.relative_to(source) for p in source.rglob("*") if p.is_file()} if folder == "nlohmann" else ours
    for name in sorted(theirs - ours):
        problems.append(f"{folder}/{name}: not vendored")
    for name in sorted(ours):
        count += 1
        if not (source / name).is_file():
            problems.append(f"{folder}/{name}: not in the installed package")
            continue
        a = (vendored / folder / name).read_text(encoding="latin-1").splitlines()
        b = (source / name).read_text(encoding="latin-1").splitlines()
        if len(a) != len(b):
            problems.append(f"{folder}/{name}: {len(a)} lines, the installed copy {len(b)}")
            continue
        for number, (x, y) in enumerate(zip(a, b), 1):
            if x == y:
                continue
            reworded += 1
            if letters.sub("", x) != letters.sub("", y):
                problems.append(f"{folder}/{name}:{number}: code differs from the installed copy")
if count < 10:
    problems.append(f"only {count} vendored headers found under {vendored}")
if problems:
    sys.exit("\n".join(problems))
print(f"{count} vendored headers match the installed packages ({reworded} lines reworded)")
