"""Window mode where no window can open, and other bad starts: each ends with status 2 and a
single line on standard error, and leaves the saved progress as it was."""

import json
import os
import subprocess
import tempfile
from pathlib import Path

from xsession import Xvfb, check, log, main, pick_assets, window_test_args

PROGRESS = {"BestLevel": 7, "KeptKey": 3}


def start(riddle, args, env):
    out = subprocess.run([riddle, *map(str, args)], env=env, capture_output=True, text=True, timeout=30)
    return out.returncode, out.stderr


def expect_one_line_error(name, riddle, args, env, words, data):
    status, err = start(riddle, args, env)
    log(f"{name}: status {status}, stderr {err!r}")
    check(status == 2, f"{name}: status {status}, not 2")
    check(err.count("\n") == 1 and err.endswith("\n"), f"{name}: wanted one line on stderr, got {err!r}")
    check(all(w in err for w in words), f"{name}: the line does not say {words}: {err!r}")
    check(json.loads((data / "store.json").read_text()) == PROGRESS, f"{name}: the saved progress changed")


def unused_display():
    for n in range(90, 200):
        if not Path(f"/tmp/.X11-unix/X{n}").exists() and not Path(f"/tmp/.X{n}-lock").exists():
            return f":{n}"
    raise RuntimeError("no free display number")


def run():
    args = window_test_args()
    with tempfile.TemporaryDirectory(prefix="riddle-nodisplay-") as tmp:
        work = Path(tmp)
        assets = pick_assets(args.riddle, args.source_assets, args.fixture_maker, work)
        data = work / "data"
        data.mkdir()
        (data / "store.json").write_text(json.dumps(PROGRESS))
        record = work / "game.txt"
        base = ["--assets", assets, "--data-dir", data, "--record", record]
        bare = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}

        expect_one_line_error("no display variables", args.riddle, base, bare, ["no display", "--headless"], data)
        check(not record.exists(), "a recording was started with no window to record")
        expect_one_line_error("display that is not there", args.riddle, base, {**bare, "DISPLAY": unused_display()},
                              ["cannot open the display"], data)
        with Xvfb() as x:
            expect_one_line_error("recording into a missing folder", args.riddle,
                                  ["--assets", assets, "--data-dir", data, "--record", work / "none" / "game.txt"],
                                  x.env(), ["cannot write the recording"], data)
            # A file that opens but takes nothing is refused at the start, not found empty after the game.
            expect_one_line_error("recording onto a full device", args.riddle,
                                  ["--assets", assets, "--data-dir", data, "--record", "/dev/full"],
                                  x.env(), ["cannot write the recording /dev/full: No space left on device"], data)
            # A GL driver that is not there: the gles2 window says so in one line and stops
            # (status 2) instead of dying inside Xlib with status 1. Mesa's own warning is
            # silenced, and the game's start already logged its debug line.
            status, err = start(args.riddle, ["--assets", assets, "--data-dir", data, "--renderer", "gles2"],
                                {**x.env(), "LIBGL_DRIVERS_PATH": "/nonexistent", "EGL_LOG_LEVEL": "fatal"})
            log(f"gles2 with no GL driver: status {status}, stderr {err!r}")
            said = [line for line in err.splitlines() if not line.startswith("D/")]
            check(status == 2 and len(said) == 1, f"gles2 with no GL driver: status {status}, stderr {err!r}")
            check("the gles2 renderer cannot start" in said[0] and "--renderer sdl" in said[0], said[0])
            expect_one_line_error("asset folder without the art", args.riddle,
                                  ["--assets", work / "empty", "--data-dir", data], x.env(), ["lacks"], data)
            expect_one_line_error("unknown flag", args.riddle, ["--frobnicate"], x.env(), ["frobnicate"], data)


if __name__ == "__main__":
    main(run)
