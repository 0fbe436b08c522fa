"""The window's sound through SDL's disk audio driver on a private X server: after a real click
on a wheel of level 1 the samples SDL wrote hold the wheel's click exactly as the headless
runner mixes it, and nothing sounded between the level opening and the click (music off, so
the effects stand alone). Then a device that cannot open is one warning line and a game that
plays on."""

import json
import tempfile
import time
from pathlib import Path

from xsession import Image, WindowGame, Xvfb, check, log, main, pick_assets, run_headless, window_test_args

PLAY, LEVEL_ONE, WHEEL = (360, 192), (200, 360), (320, 96)
FRAME_BYTES = 4  # 16-bit stereo


def samples(data):
    return [int.from_bytes(data[i:i + 2], "little", signed=True) for i in range(0, len(data) - 1, 2)]


def headless_click(riddle, assets, work):
    """The wheel's click as the headless runner mixes it: the bytes from its first sound on."""
    data = work / "ref-data"
    data.mkdir()
    (data / "store.json").write_text(json.dumps({"MusicOn": 0}))
    wav = work / "ref.wav"
    shots = {name: work / f"ref-{name}.png" for name in ("menu", "select", "level1")}
    run_headless(riddle, f"wait 4.5\nscreenshot {shots['menu']}\ntap {PLAY[0]} {PLAY[1]}\nwait 1.1\n"
                 f"screenshot {shots['select']}\ntap {LEVEL_ONE[0]} {LEVEL_ONE[1]}\nwait 1.1\n"
                 f"screenshot {shots['level1']}\ntap {WHEEL[0]} {WHEEL[1]}\nwait 0.5\n",
                 assets, data, extra=("--audio", str(wav)))
    pcm = wav.read_bytes()[44:]
    # The level's fade is silent after the cell's button sound; the click is the last sound.
    frames = len(pcm) // FRAME_BYTES
    tap_frame = (270 + 1 + 66 + 1 + 66) * 800
    start = next(f for f in range(tap_frame, frames) if pcm[f * 4:f * 4 + 4] != b"\0\0\0\0")
    click = pcm[start * 4:(start + 2400) * 4]
    check(max(abs(s) for s in samples(click)) > 3000, "the headless click is too quiet to find")
    return click, shots


def find_click_in_window(x, riddle, assets, work, click, refs):
    data, raw = work / "data", work / "window.raw"
    data.mkdir()
    (data / "store.json").write_text(json.dumps({"MusicOn": 0}))
    env = x.env(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=str(raw), SDL_DISKAUDIODELAY="10")
    game = WindowGame(x, riddle, ["--assets", assets, "--data-dir", data], work, env=env)
    try:
        game.wait_for_screen(refs["menu"], "the main menu")
        game.click(*PLAY)
        game.wait_for_screen(refs["select"], "the level select")
        game.click(*LEVEL_ONE)
        game.wait_for_screen(refs["level1"], "level 1")
        time.sleep(0.3)
        before = raw.stat().st_size
        game.click(*WHEEL)
        time.sleep(1.0)
        pcm = raw.read_bytes()
    finally:
        game.stop()
    check(len(pcm) % FRAME_BYTES == 0, "the device file is not whole 16-bit stereo frames")
    at = pcm.find(click, before - before % FRAME_BYTES)
    check(at >= 0, "the window's samples do not hold the wheel's click after the real click")
    quiet = max((abs(s) for s in samples(pcm[before:at])), default=0)
    check(quiet == 0, f"something sounded between the level opening and the click (peak {quiet})")
    log(f"the click is {(at - before) // FRAME_BYTES / 48:.1f} ms after the samples at the click's moment")


def check_missing_device(x, riddle, assets, work, refs):
    env = x.env(SDL_AUDIODRIVER="no-such-driver")
    game = WindowGame(x, riddle, ["--assets", assets, "--data-dir", work / "silent-data"], work, env=env)
    try:
        game.wait_for_screen(refs["menu"], "the main menu with no sound device")
        # The program's own warnings, not the game's host log lines ("D/main: ...").
        lines = [line for line in game.stderr().splitlines() if line.startswith("riddle:")]
    finally:
        game.stop()
    check(len(lines) == 1 and "no sound" in lines[0], f"a missing device should say one line, not {lines!r}")
    log(f"without a device: {lines[0]}")


def run():
    args = window_test_args()
    with tempfile.TemporaryDirectory(prefix="riddle-audio-") as tmp:
        work = Path(tmp)
        assets = pick_assets(args.riddle, args.source_assets, args.fixture_maker, work)
        click, shots = headless_click(args.riddle, assets, work)
        refs = {name: Image.load(path) for name, path in shots.items()}
        with Xvfb() as x:
            find_click_in_window(x, args.riddle, assets, work, click, refs)
            check_missing_device(x, args.riddle, assets, work, refs)


if __name__ == "__main__":
    main(run)
