"""Installs the build into a fresh prefix and runs the installed program headless with no
--assets flag: it must find its art under <prefix>/share/riddle."""

import argparse
import configparser
import os
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

from xsession import check, log, main

SKIP = 77


def files_under(root):
    return sorted(str(p.relative_to(root)) for p in Path(root).rglob("*") if p.is_file())


def png_size(path):
    head = Path(path).read_bytes()[:24]
    check(head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def check_layout(prefix, source_assets):
    program = prefix / "bin" / "riddle"
    check(program.is_file() and os.access(program, os.X_OK), "no program at bin/riddle")
    share = prefix / "share" / "riddle"
    missing = sorted(set(files_under(source_assets)) - set(files_under(share)))
    check(not missing, f"share/riddle lacks {missing[:5]}")
    for f in ("arial.ttf", "Image/mainpage.png", "host/more-games.html", "host/privacy.html"):
        check((share / f).is_file(), f"share/riddle/{f} is not installed")
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(prefix / "share" / "applications" / "riddle.desktop")
    desk = entry["Desktop Entry"]
    check(desk.get("Type") == "Application" and desk.get("Name") == "Riddle Wheels", "riddle.desktop: wrong entry")
    check(desk.get("Exec", "").split()[0] == "riddle" and desk.get("Icon") == "riddle",
          "riddle.desktop must start `riddle` and name the icon `riddle`")
    if shutil.which("desktop-file-validate"):
        out = subprocess.run(["desktop-file-validate", str(prefix / "share/applications/riddle.desktop")],
                             capture_output=True, text=True)
        check(out.returncode == 0, "desktop-file-validate: " + out.stdout + out.stderr)
    icon = prefix / "share" / "icons" / "hicolor" / "256x256" / "apps" / "riddle.png"
    check(icon.is_file(), "no icon at share/icons/hicolor/256x256/apps/riddle.png")
    check(png_size(icon) == (256, 256), f"the icon is {png_size(icon)}, not 256x256")
    return program


def run_installed(program, work):
    script = work / "play.txt"
    script.write_text("wait 4.5\ntap 360 192\nwait 1.1\ndump\n")
    out = subprocess.run([str(program), "--headless", "--script", str(script), "--data-dir", str(work / "data")],
                         capture_output=True, text=True, cwd="/", timeout=60)
    check(out.returncode == 0, f"the installed program failed ({out.returncode}): {out.stderr}")
    check('"screen":"LevelScene"' in out.stdout, "the installed program did not reach the level select")
    return out


def check_uses_installed_art(program, prefix, work):
    # With one picture gone from the installed copy the program must name that copy.
    share = prefix / "share" / "riddle"
    (share / "Image" / "mainpage.png").unlink()
    out = subprocess.run([str(program), "--headless", "--script", os.devnull, "--data-dir", str(work / "data")],
                         capture_output=True, text=True, cwd="/", timeout=60)
    check(out.returncode == 2 and str(share.resolve()) in out.stderr and "Image/mainpage.png" in out.stderr,
          f"the installed program did not read its art from {share}: {out.stderr!r}")


def run():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--source-assets", required=True)
    args = parser.parse_args()
    source_assets = Path(args.source_assets)
    if not (source_assets / "arial.ttf").is_file() or not (source_assets / "icon.png").is_file():
        print(f"skipped: the art in {source_assets} is not there yet, so an install could not run", flush=True)
        sys.exit(SKIP)
    with tempfile.TemporaryDirectory(prefix="riddle-install-") as tmp:
        work = Path(tmp)
        prefix = work / "prefix"
        out = subprocess.run(["cmake", "--install", args.build_dir, "--prefix", str(prefix)], capture_output=True,
                             text=True)
        check(out.returncode == 0, "cmake --install failed: " + out.stdout + out.stderr)
        program = check_layout(prefix, source_assets)
        log("installed layout is complete")
        run_installed(program, work)
        log("the installed program ran headless with no --assets")
        check_uses_installed_art(program, prefix, work)


if __name__ == "__main__":
    main(run)
