#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs every Numerillo benchmark and prints a table of medians and ratios.

Usage: run_bench.py BENCH_DIR [--repetitions N] [--idle SECONDS]

Start-up and peak memory are measured on whole processes, spawned in turn
(the program's start-up binary, then a bare Qt window, and again), under the
offscreen platform and, when DISPLAY is set, under xcb.
"""

import argparse
import os
import statistics
import subprocess
import sys
import time


def spawn_until_painted(binary, platform):
    env = dict(os.environ, QT_QPA_PLATFORM=platform)
    start = time.monotonic_ns()
    proc = subprocess.Popen([binary], env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    painted = None
    for line in proc.stdout:
        if line.startswith("painted "):
            painted = int(line.split()[1])
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    if painted is None or proc.returncode != 0:
        raise RuntimeError(f"{binary} under {platform} did not paint (exit {proc.returncode})")
    return (painted - start) / 1e6, usage.ru_maxrss / 1024.0  # ms, MiB


def startup(bench_dir, platform, repetitions):
    binaries = [(name, os.path.join(bench_dir, f"bench_startup_{name}"))
                for name in ("app", "bare", "text")]
    for _, binary in binaries:  # warm the page cache once for each
        spawn_until_painted(binary, platform)
    times = {name: [] for name, _ in binaries}
    memory = {name: [] for name, _ in binaries}
    for _ in range(repetitions):  # A B C A B C ...
        for name, binary in binaries:
            ms, mib = spawn_until_painted(binary, platform)
            times[name].append(ms)
            memory[name].append(mib)
    return {k: statistics.median(v) for k, v in times.items()}, \
        {k: statistics.median(v) for k, v in memory.items()}


def metrics(argv, platform=None):
    env = dict(os.environ)
    if platform:
        env["QT_QPA_PLATFORM"] = platform
    out = subprocess.run(argv, env=env, capture_output=True, text=True, check=True).stdout
    result = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 4 and parts[0] == "metric":
            result[parts[1]] = (float(parts[2]), parts[3])
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bench_dir")
    parser.add_argument("--repetitions", type=int, default=21)
    parser.add_argument("--idle", type=int, default=10)
    args = parser.parse_args()
    bench = os.path.abspath(args.bench_dir)

    platforms = ["offscreen"] + (["xcb"] if os.environ.get("DISPLAY") else [])
    rows = []

    for platform in platforms:
        t, m = startup(bench, platform, args.repetitions)
        rows.append((f"start-up to first paint, {platform}", f"{t['app']:.1f} ms",
                     f"bare window {t['bare']:.1f} ms", f"ratio {t['app'] / t['bare']:.3f}"))
        rows.append(("", "", f"one-label window {t['text']:.1f} ms",
                     f"ratio {t['app'] / t['text']:.3f}"))
        rows.append((f"peak resident memory, {platform}", f"{m['app']:.1f} MiB",
                     f"bare window {m['bare']:.1f} MiB", f"ratio {m['app'] / m['bare']:.3f}"))
        rows.append(("", "", f"one-label window {m['text']:.1f} MiB",
                     f"ratio {m['app'] / m['text']:.3f}"))

    for platform in platforms:
        lat = metrics([os.path.join(bench, "bench_latency"), str(args.repetitions),
                       str(args.idle)], platform)
        names = [("latency_ok_to_verdict", "\"Ok\" click to verdict painted"),
                 ("latency_help1_first", "help 1 click to full table painted, first"),
                 ("latency_help1_later", "help 1 click to full table painted, later"),
                 ("latency_help2_cross", "help 2 click to cross window painted"),
                 ("cpu_during_pause", "CPU time over one 1.5 s pause"),
                 ("cpu_idle", f"CPU time over {args.idle} idle seconds")]
        for key, label in names:
            value, unit = lat[key]
            rows.append((f"{label}, {platform}", f"{value:.2f} {unit}", "", ""))

    parse = metrics([os.path.join(bench, "bench_parse")])
    for size in ("10", "10000", "1000000"):
        rows.append((f"readLeadingNumber / checkAnswer, {size} chars",
                     f"{parse['parse_read_' + size][0]:.0f} MB/s",
                     f"{parse['parse_check_' + size][0]:.0f} MB/s", ""))
    rows.append(("cost per char, 1 000 000 over 10 000 chars",
                 f"{parse['parse_read_growth'][0]:.2f} x",
                 f"{parse['parse_check_growth'][0]:.2f} x", "1 = linear"))

    width = [max(len(r[i]) for r in rows) for i in range(4)]
    print(f"Numerillo benchmarks: medians of {args.repetitions} runs, {os.cpu_count()} cores")
    for r in rows:
        print("  ".join(cell.ljust(width[i]) for i, cell in enumerate(r)).rstrip())
    return 0


if __name__ == "__main__":
    sys.exit(main())
