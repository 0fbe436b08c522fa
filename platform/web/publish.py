#!/usr/bin/env python3
"""Finishes the browser build's folder for publishing: files.json (the build's version and
each file's size), the service worker sw.js with that version and the files it keeps
offline, and beside every file that compresses a .gz and a .br copy for a server to send
to browsers that accept them. The version is a digest of every file, so any change makes a
new one.

Usage: publish.py --worker platform/web/sw.js [--brotli /usr/bin/brotli] build-web/web"""

import argparse
import gzip
import hashlib
import json
import os
import subprocess
import sys
from pathlib import Path

# Pictures are compressed already; everything else the page fetches shrinks by a half or more.
COMPRESSED_KINDS = {".wasm", ".js", ".data", ".html", ".json", ".webmanifest", ".txt"}
MADE_HERE = {"files.json", "sw.js"}
# What the service worker fetches as it installs: what every visit needs, and the icons the
# browser reads from the manifest. The art sets and the host pages are kept as the page
# first fetches them.
CORE = ["index.html", "riddle_page.js", "riddle_sound.js", "riddle.js", "riddle.wasm", "riddle.data", "files.json",
        "riddle-sounds.data", "riddle-sounds.js",
        "manifest.webmanifest", "favicon.ico", "assets/icons/32.png", "assets/icons/128.png", "assets/icons/256.png",
        "assets/icons/512.png"]


def published(root):
    for path in sorted(root.rglob("*")):
        if path.is_file() and path.suffix not in (".gz", ".br") and path.name not in MADE_HERE:
            yield path.relative_to(root).as_posix(), path


def compress(path, brotli):
    """Writes path.gz and path.br, unless both were made from the file as it is (they carry its
    modification time): a build that changed one file compresses that file alone, as brotli's
    best takes seconds a megabyte."""
    made = path.stat().st_mtime_ns
    copies = [Path(str(path) + suffix) for suffix in (".gz", ".br")]
    if all(c.exists() and c.stat().st_mtime_ns == made for c in copies):
        return
    data = path.read_bytes()
    # mtime 0: the same build gives the same bytes.
    Path(str(path) + ".gz").write_bytes(gzip.compress(data, 9, mtime=0))
    subprocess.run([brotli, "-f", "-q", "11", "-o", str(path) + ".br", str(path)], check=True)
    for c in copies:
        os.utime(c, ns=(made, made))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--worker", required=True, help="the service worker's source (platform/web/sw.js)")
    parser.add_argument("--brotli", default="brotli", help="the brotli program")
    parser.add_argument("root", help="the built folder (build-web/web)")
    args = parser.parse_args()
    root = Path(args.root)
    files = dict(published(root))
    missing = [name for name in CORE if name not in files and name != "files.json"]
    if missing:
        sys.exit(f"publish: {root} lacks {', '.join(missing)}")
    digest = hashlib.sha256()
    for name, path in files.items():
        digest.update(name.encode() + b"\0" + hashlib.sha256(path.read_bytes()).digest())
    version = digest.hexdigest()[:16]
    sizes = {name: path.stat().st_size for name, path in files.items()}
    listing = json.dumps({"version": version, "sizes": sizes}, indent=1, sort_keys=True) + "\n"
    (root / "files.json").write_text(listing)
    sizes["files.json"] = len(listing.encode())
    worker = Path(args.worker).read_text()
    worker = worker.replace("@VERSION@", version).replace("@CORE@", json.dumps(CORE)).replace(
        "@FILES@", json.dumps(sorted(sizes)))
    (root / "sw.js").write_text(worker)
    for name, path in [*files.items(), ("files.json", root / "files.json"), ("sw.js", root / "sw.js")]:
        if path.suffix in COMPRESSED_KINDS:
            compress(path, args.brotli)
    print(f"publish: build {version}, {len(sizes)} files")


if __name__ == "__main__":
    main()
