#!/usr/bin/env python3
"""Checks the shipped sound clips: tools/make-sounds makes exactly the committed bytes (twice,
so that the output does not depend on the run), and every clip is short, mono 16-bit, not
clipped (peak at or below PEAK_MAX_DB) and not silent (RMS at or above RMS_MIN_DB).

    check_clips.py ROOT      ROOT is the source tree (tools/make-sounds, assets/sound)
"""

import math
import struct
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

PEAK_MAX_DB = -0.5  # dBFS; a clip at full scale clips on any further gain
RMS_MIN_DB = -30.0  # dBFS over the whole clip; quieter reads as silence next to the music
LONGEST = 3.0  # seconds; effects and the loop are all short
EXPECTED = ["Fx/Lose.wav", "Fx/RopeHook.wav", "Fx/RopeSnap.wav", "Fx/Win.wav",
            "Music/Loop.wav", "Ui/Click.wav"]


def samples(path):
    with wave.open(str(path), "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2:
            raise ValueError(f"{path}: expected 16-bit mono")
        frames = w.readframes(w.getnframes())
        rate = w.getframerate()
    values = struct.unpack("<%dh" % (len(frames) // 2), frames)
    return [v / 32768.0 for v in values], rate


def db(x):
    return 20.0 * math.log10(x) if x > 0 else -math.inf


def level_problems(name, path):
    values, rate = samples(path)
    if not values:
        return [f"{name}: no samples"]
    peak = db(max(abs(v) for v in values))
    rms = db(math.sqrt(sum(v * v for v in values) / len(values)))
    seconds = len(values) / rate
    print(f"{name}: {seconds:.2f} s, peak {peak:.2f} dBFS, RMS {rms:.2f} dBFS")
    problems = []
    if peak > PEAK_MAX_DB:
        problems.append(f"{name}: peak {peak:.2f} dBFS is above {PEAK_MAX_DB} dBFS")
    if rms < RMS_MIN_DB:
        problems.append(f"{name}: RMS {rms:.2f} dBFS is below {RMS_MIN_DB} dBFS")
    if seconds > LONGEST:
        problems.append(f"{name}: {seconds:.2f} s is longer than {LONGEST} s")
    return problems


def generate(root, out):
    subprocess.run([sys.executable, str(root / "tools" / "make-sounds"), "--out", str(out)],
                   check=True, stdout=subprocess.DEVNULL)


def main():
    root = Path(sys.argv[1]).resolve()
    shipped = root / "assets" / "sound"
    problems = []
    found = sorted(p.relative_to(shipped).as_posix() for p in shipped.rglob("*.wav"))
    if found != EXPECTED:
        problems.append(f"the shipped clips are {found}, expected {EXPECTED}")
    with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
        generate(root, Path(first))
        generate(root, Path(second))
        for name in EXPECTED:
            made = (Path(first) / name).read_bytes()
            if made != (Path(second) / name).read_bytes():
                problems.append(f"{name}: two runs of make-sounds differ")
            if not (shipped / name).exists() or made != (shipped / name).read_bytes():
                problems.append(f"{name}: the committed file is not what make-sounds makes; "
                                "run tools/make-sounds and commit the result")
    for name in EXPECTED:
        if (shipped / name).exists():
            problems.extend(level_problems(name, shipped / name))
    for p in problems:
        print("FAIL " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
