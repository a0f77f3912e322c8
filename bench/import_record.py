#!/usr/bin/python3
"""The record of the import benchmark, and the numpy side of it.

    import_record.py write DIR       writes DIR/ascii.cfg/.dat and DIR/binary.cfg/.dat: 10 s of
                                     8 channels at 10 kHz, 49.9 Hz on a 50 Hz nominal
    import_record.py numpy CFG       reads the record with np.loadtxt or np.fromfile, then takes
                                     np.fft of a 10-cycle window of every channel; prints the
                                     milliseconds that took (the interpreter's start excluded)
"""
import sys
import time

import numpy as np

RATE = 10000
SECONDS = 10
CHANNELS = ["Va", "Vb", "Vc", "Vn", "Ia", "Ib", "Ic", "In"]
SCALE = 0.02  # a, so that 230 V with its harmonics stays within 16 bits


def config(fmt):
    lines = ["Bench station,Bench recorder,1999", "9,8A,1D"]
    for i, name in enumerate(CHANNELS):
        unit = "V" if name.startswith("V") else "A"
        lines.append(f"{i + 1},{name},{name[1]},Feeder,{unit},{SCALE},0,0,-32767,32767,1,1,P")
    lines.append("9,Trip,,,0")
    lines += ["50", "1", f"{RATE},{RATE * SECONDS}", "04/01/2027,10:00:00.000000",
              "04/01/2027,10:00:00.100000", fmt, "1"]
    return "\r\n".join(lines) + "\r\n"


def samples():
    t = np.arange(RATE * SECONDS) / RATE
    w = 2 * np.pi * 49.9
    columns = []
    for i, name in enumerate(CHANNELS):
        shift = -2 * np.pi / 3 * (i % 4)
        rms = 230 if name.startswith("V") else 50
        x = np.sqrt(2) * rms * (np.cos(w * t + shift) + 0.05 * np.cos(5 * (w * t + shift)) +
                                0.03 * np.cos(7 * (w * t + shift)))
        columns.append(np.round(x / SCALE).astype(np.int16))
    return np.stack(columns, axis=1)


def write(directory):
    x = samples()
    n = np.arange(1, len(x) + 1, dtype=np.uint32)
    stamp = np.arange(len(x), dtype=np.uint32) * (1000000 // RATE)
    with open(f"{directory}/ascii.cfg", "w", newline="") as f:
        f.write(config("ASCII"))
    table = np.column_stack([n, stamp, x, np.zeros(len(x), dtype=np.int64)])
    np.savetxt(f"{directory}/ascii.dat", table, fmt="%d", delimiter=",", newline="\r\n")
    with open(f"{directory}/binary.cfg", "w", newline="") as f:
        f.write(config("BINARY"))
    record = np.zeros(len(x), dtype=[("n", "<u4"), ("t", "<u4"), ("a", "<i2", 8), ("d", "<u2")])
    record["n"], record["t"], record["a"] = n, stamp, x
    record.tofile(f"{directory}/binary.dat")


def numpy_side(cfg):
    start = time.perf_counter()
    dat = cfg[:-4] + ".dat"
    if "ascii" in cfg:
        values = np.loadtxt(dat, delimiter=",")[:, 2:10] * SCALE
    else:
        record = np.fromfile(dat, dtype=[("n", "<u4"), ("t", "<u4"), ("a", "<i2", 8), ("d", "<u2")])
        values = record["a"] * SCALE
    window = values[: 10 * RATE // 50]
    spectrum = np.fft.rfft(window, axis=0) / len(window) * np.sqrt(2)
    spectrum[0] /= np.sqrt(2)
    elapsed = time.perf_counter() - start
    assert abs(abs(spectrum[10, 0]) - 230) < 5, abs(spectrum[10, 0])
    print(f"{elapsed * 1000:.1f}")


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2])
    else:
        numpy_side(sys.argv[2])
