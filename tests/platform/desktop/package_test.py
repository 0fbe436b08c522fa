"""Builds the Debian package as a packager would (scripts/package.sh on a copy of the sources),
checks it with lintian, installs it into a scratch root with dpkg, moves the source and build
trees away and runs the installed program from another directory: it must find its art through
its configured data directory, name no path of the build, and everything a desktop reads (entry,
metainfo, icons, man page) must be where desktops look and pass their validators."""

import argparse
import configparser
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

from xsession import check, log, main

SKIP = 77
APP_ID = "com.riddlewheels.riddle"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
PACKAGE_TOOLS = ("dpkg", "dpkg-deb", "dpkg-buildflags", "dpkg-shlibdeps", "lintian", "cpack", "gzip")


def files_under(root):
    return sorted(str(p.relative_to(root)) for p in Path(root).rglob("*") if p.is_file())


def png_size(path):
    head = Path(path).read_bytes()[:24]
    check(head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def run_tool(args, what, **kw):
    out = subprocess.run(args, capture_output=True, text=True, **kw)
    check(out.returncode == 0, f"{what} failed ({out.returncode}): {out.stdout}{out.stderr}")
    return out


def build_and_install(source, work):
    """Copies the source tree, makes the package from it and installs it under work/root."""
    tree = work / "src"
    shutil.copytree(source, tree, symlinks=True,
                    ignore=lambda d, names: [n for n in names if Path(d) == source and
                                             (n.startswith("build") or n in (".git", "screenshots"))])
    # Debian's own switch for a build without optimisation: what goes where, the package's checks
    # and the install do not depend on it, and the build takes half the time.
    env = dict(os.environ, SOURCE_DATE_EPOCH="1798243200", DEB_BUILD_OPTIONS="noopt")
    out = run_tool(["bash", str(tree / "scripts" / "package.sh")], "scripts/package.sh", env=env)
    deb = Path(out.stdout.strip().splitlines()[-1])
    check(re.fullmatch(r"riddle-wheels_\d+\.\d+\.\d+_[a-z0-9]+\.deb", deb.name), f"the package is named {deb.name}")
    cache = (tree / "build-package" / "CMakeCache.txt").read_text()
    for probe in ("Java_JAVAC_EXECUTABLE", "CAIRO_", "RIDDLE_ARTGEN_PROBE"):
        check(probe not in cache, f"a build without JNI or the art generator still looked for them ({probe})")
    check_control(deb)
    check_lintian(deb)
    root = work / "root"
    (root / "var" / "lib" / "dpkg" / "info").mkdir(parents=True)
    (root / "var" / "lib" / "dpkg" / "status").touch()
    # Its dependencies are the machine's, outside this root.
    run_tool(["dpkg", "--root", str(root), "--force-depends", "--force-not-root", "-i", str(deb)], "dpkg -i")
    shutil.copy(deb, work / deb.name)
    # Nothing of either tree may be needed from here on.
    tree.rename(work / "src-gone")
    return root / "usr", [str(tree), str(tree / "build-package")]


def check_control(deb):
    fields = run_tool(["dpkg-deb", "--field", str(deb)], "dpkg-deb --field").stdout
    check(re.search(r"^Section: games$", fields, re.M), f"the package is not in section games: {fields}")
    # dpkg-shlibdeps names the libraries the program links, SDL among them.
    check(re.search(r"^Depends: .*libsdl2-2\.0-0", fields, re.M) and re.search(r"^Depends: .*libc6", fields, re.M),
          f"the dependencies were not computed from the shared libraries: {fields}")
    check(re.search(r"^Description: .+\n .+", fields, re.M), "the package has no long description")


def check_lintian(deb):
    out = subprocess.run(["lintian", "--fail-on", "error,warning", str(deb)], capture_output=True, text=True)
    remarks = [line for line in out.stdout.splitlines() if re.match(r"^[EW]: ", line)]
    check(out.returncode == 0 and not remarks, f"lintian: {out.returncode} {remarks or out.stderr}")


def check_desktop_entry(share):
    path = share / "applications" / f"{APP_ID}.desktop"
    check(path.is_file(), f"no desktop entry at share/applications/{APP_ID}.desktop")
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(path)
    desk = entry["Desktop Entry"]
    check(desk.get("Type") == "Application" and desk.get("Name") == "Riddle Wheels", "the desktop entry is wrong")
    check(desk.get("Exec", "").split()[0] == "riddle" and desk.get("Icon") == APP_ID,
          f"the desktop entry must start `riddle` and name the icon {APP_ID}")
    check(desk.get("StartupWMClass") == APP_ID, "the desktop entry must name the window class")
    run_tool(["desktop-file-validate", str(path)], "desktop-file-validate")
    metainfo = share / "metainfo" / f"{APP_ID}.metainfo.xml"
    check(metainfo.is_file(), f"no metainfo at share/metainfo/{APP_ID}.metainfo.xml")
    out = run_tool(["appstreamcli", "validate", "--no-net", "--pedantic", str(metainfo)], "appstreamcli validate")
    check(not re.search(r"^[EWIP]:", out.stdout, re.M), "appstreamcli has remarks: " + out.stdout)
    text = metainfo.read_text()
    check(f"<id>{APP_ID}</id>" in text and f"<launchable type=\"desktop-id\">{APP_ID}.desktop<" in text,
          "the metainfo must carry the application ID and launch its desktop entry")
    for size in ICON_SIZES:
        icon = share / "icons" / "hicolor" / f"{size}x{size}" / "apps" / f"{APP_ID}.png"
        check(icon.is_file(), f"no icon at {icon.relative_to(share)}")
        check(png_size(icon) == (size, size), f"{icon.relative_to(share)} is {png_size(icon)}")


def check_layout(usr, source_assets):
    program = usr / "games" / "riddle"
    check(program.is_file() and os.access(program, os.X_OK), "no program at games/riddle")
    data = usr / "share" / "games" / "riddle"
    wanted = {f for f in files_under(source_assets) if not f.startswith("icons/")}
    missing = sorted(wanted - set(files_under(data)))
    check(not missing, f"share/games/riddle lacks {missing[:5]}")
    check(not (data / "icons").exists(), "the theme's icons belong in the icon theme, not the game's data")
    for stray in ("applications", "icons", "metainfo"):
        check(not (usr / "share" / "games" / stray).exists(), f"{stray} landed under share/games")
    check_desktop_entry(usr / "share")
    return program


def help_flags(program):
    out = run_tool([str(program), "--help"], "riddle --help", cwd="/")
    return out.stdout, sorted(set(re.findall(r"--[a-z][a-z-]+", out.stdout)))


def check_man_page(usr, program, readme):
    page = usr / "share" / "man" / "man6" / "riddle.6.gz"
    check(page.is_file(), "no man page at share/man/man6/riddle.6.gz")
    out = run_tool(["man", "-l", str(page)], "man -l", env=dict(os.environ, MANWIDTH="100", MANPAGER="cat",
                                                                 PAGER="cat"))
    rendered = out.stdout.replace("\u2010", "-").replace("\u2212", "-")
    text, flags = help_flags(program)
    check(flags, "riddle --help names no flags")
    for flag in flags:
        check(flag in rendered, f"the man page does not describe {flag}")
        check(flag in readme, f"the README's usage does not name {flag}")
    for heading in ("NAME", "SYNOPSIS", "OPTIONS", "FILES", "CONTROLS", "EXIT STATUS"):
        check(re.search(rf"^{heading}\b", rendered, re.M), f"the man page has no {heading} section")
    check("Escape" in rendered and "Escape" in text, "the man page and --help must list the controls")


def run_installed(program, work):
    script = work / "play.txt"
    script.write_text("wait 4.5\ntap 360 192\nwait 1.1\ndump\n")
    out = subprocess.run([str(program), "--headless", "--script", str(script), "--data-dir", str(work / "data")],
                         capture_output=True, text=True, cwd="/", timeout=60)
    check(out.returncode == 0, f"the installed program failed ({out.returncode}): {out.stderr}")
    check('"screen":"LevelScene"' in out.stdout, "the installed program did not reach the level select")


def check_no_build_path(program, gone):
    binary = program.read_bytes()
    for path in gone:
        check(path.encode() not in binary, f"the installed program holds the build path {path}")


def check_uses_installed_art(program, usr, work, gone):
    data = usr / "share" / "games" / "riddle"
    # With one picture gone from the installed copy the program must name that copy.
    (data / "Image" / "mainpage.png").unlink()
    # With the whole copy gone it must still name it, never fall back to a tree it was built from.
    for lacking, remove in (("Image/mainpage.png", None), ("arial.ttf", data)):
        if remove:
            shutil.move(str(remove), str(work / "data-gone"))
        out = subprocess.run([str(program), "--headless", "--script", os.devnull, "--data-dir", str(work / "data")],
                             capture_output=True, text=True, cwd="/", timeout=60)
        check(out.returncode == 2 and str(data.resolve()) in out.stderr and lacking in out.stderr
              and "--assets" in out.stderr,
              f"the installed program did not name its own art at {data}: {out.stderr!r}")
        check(not any(path in out.stderr for path in gone), f"the installed program named its build: {out.stderr!r}")


def run():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source-dir", required=True)
    args = parser.parse_args()
    source = Path(args.source_dir).resolve()
    source_assets = source / "assets"
    missing_tools = [tool for tool in PACKAGE_TOOLS if not shutil.which(tool)]
    if missing_tools:
        print(f"skipped: {' '.join(missing_tools)} not installed (scripts/setup.sh package)", flush=True)
        sys.exit(SKIP)
    if not (source_assets / "arial.ttf").is_file() or not (source_assets / "icons").is_dir():
        print(f"skipped: the art in {source_assets} is not there yet, so an install could not run", flush=True)
        sys.exit(SKIP)
    with tempfile.TemporaryDirectory(prefix="riddle-install-") as tmp:
        work = Path(tmp)
        usr, gone = build_and_install(source, work)
        log("packaged, lintian-clean, installed with dpkg into a scratch root; the trees moved away")
        program = check_layout(usr, source_assets)
        log("installed layout, desktop entry, metainfo and icons are right")
        check_man_page(usr, program, (work / "src-gone" / "README.md").read_text())
        log("the man page renders and describes every flag of --help")
        check_no_build_path(program, gone)
        run_installed(program, work)
        log("the installed program ran headless from / with no --assets")
        check_uses_installed_art(program, usr, work, gone)


if __name__ == "__main__":
    main(run)
