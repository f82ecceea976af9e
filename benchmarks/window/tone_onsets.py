#!/usr/bin/env python3
"""When each tone was heard, against when the program asked for it.

    tone_onsets.py SAMPLES SOUND_LOG [--trace TRACE] [--rate HZ]
                   [--max-error MS] [--max-median MS]

SAMPLES are 32-bit float mono samples; SOUND_LOG has one line per tone the
program asked for (start in seconds, frequency in Hz, duration in seconds).
Every tone that follows silence is a sound of its own in the samples; its
onset is where it first reaches half its level.

With --trace (the window probe's trace), SAMPLES are what SDL's disk audio
driver wrote: the driver takes each buffer when the host's audio callback
fills it, and the trace has the time of every callback ("request T FIRST"), so
each sample has the real time at which the driver took it. A device opened
again starts the file afresh, so the tones checked are those of the last
opening. Each tone is paired with the onset nearest its time, and should be
heard the trace's fixed lead after its start (the error is the difference).

Without --trace, SAMPLES are a recording of a real-time device (such as a
sound server's monitor) that began at an unknown moment and runs on its own
clock, a little faster or slower than the program's: the straight line that
fits the onsets best against the starts gives that clock, and the errors are
the onsets' distances from it.

Prints the error of every onset, their median and the worst; exits 1 when a
tone has no onset or a sound no tone, the worst error exceeds --max-error or
the median exceeds --max-median.
"""
import argparse
import array
import bisect
import statistics
import sys

LEVEL = 0.25        # the synthesiser's amplitude
RAMP_S = 0.0015     # its fade in: half level comes half a ramp after the first sample
QUIET_S = 0.001     # a sound starts after at least this much silence
JOIN_S = QUIET_S + RAMP_S  # tones closer than this (a fade and that silence) sound as one
PAIR_S = 0.015      # an onset further than this from its tone's time is not its onset


def onsets(samples, rate):
    """Sample positions where sound, rising after silence, reaches half its level."""
    found, quiet_needed = [], int(QUIET_S * rate)
    quiet, rising = quiet_needed, False
    for i, s in enumerate(samples):
        level = abs(s)
        if level < LEVEL / 100:
            quiet += 1
            rising = False
            continue
        if quiet >= quiet_needed:
            rising = True
        quiet = 0
        if rising and level >= LEVEL / 2:
            found.append(i)
            rising = False
    return found


def tones(log_path, since):
    """The tones of the sound log from `since` on: (start, end, gap before)."""
    found, end = [], None
    with open(log_path) as log:
        for line in log:
            fields = line.split()
            if len(fields) != 3:
                continue
            start, _, duration = map(float, fields)
            gap = start - end if end is not None else float("inf")
            if start >= since:
                found.append((start, start + duration, gap))
            end = max(end or start, start + duration)
    return found


def tone_starts(log_path, since):
    """Starts of the tones that follow silence, from the sound log."""
    return [start for start, _, gap in tones(log_path, since) if gap > JOIN_S]


def paired_by_time(trace, heard, log_path, rate):
    """Each tone after silence of the log with the onset heard nearest its
    time; a tone that follows another so closely that they may sound as one
    need not have an onset of its own, and an onset may split a tone in two.
    Returns (pairs, trouble), trouble naming tones or onsets left over."""
    heard_s = [trace.real_time(h, rate) - trace.lead_s - RAMP_S / 2 for h in heard]
    logged = tones(log_path, trace.since_s)
    pairs, used, trouble = [], set(), []
    for start, _, gap in logged:
        if gap <= JOIN_S / 2:
            continue
        k = min(range(len(heard_s)), key=lambda i: abs(heard_s[i] - start), default=None)
        if k is not None and abs(heard_s[k] - start) < PAIR_S and k not in used:
            used.add(k)
            pairs.append((start, heard_s[k]))
        elif gap > 2 * JOIN_S:
            trouble.append(f"no sound for the tone at {start:.4f} s")
    for k, t in enumerate(heard_s):
        if k not in used and not any(s <= t <= e + 2 * JOIN_S for s, e, _ in logged):
            trouble.append(f"a sound at {t:.4f} s that no tone asked for")
    return pairs, trouble


def fit(xs, ys):
    """The straight line through (x, y) with the least squared error."""
    n = len(xs)
    mx, my = sum(xs) / n, sum(ys) / n
    sxx = sum((x - mx) ** 2 for x in xs)
    slope = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sxx if sxx else 0
    return slope, my - slope * mx


class Trace:
    """The window probe's trace: the sound's lead, when the device was last
    let go, and its requests since it was last opened, as (time, first
    sample) pairs."""

    def __init__(self, path):
        self.lead_s, self.since_s, self.requests = 0.0, float("-inf"), []
        closed_s = float("-inf")
        with open(path) as trace:
            for line in trace:
                fields = line.split()
                if fields[0] == "lead":
                    self.lead_s = float(fields[1])
                elif fields[0] == "audio-close":
                    closed_s = float(fields[1])
                elif fields[0] == "audio-open":  # for the tones since it was let go
                    self.since_s, self.requests = closed_s, []
                elif fields[0] == "request":
                    self.requests.append((float(fields[1]), int(fields[2])))

    def real_time(self, index, rate):
        """When the driver took sample `index` of the file."""
        base = self.requests[0][1]
        firsts = [first - base for _, first in self.requests]
        k = bisect.bisect_right(firsts, index) - 1
        return self.requests[k][0] + (index - firsts[k]) / rate


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("samples")
    parser.add_argument("sound_log")
    parser.add_argument("--trace")
    parser.add_argument("--rate", type=float, default=48000)
    parser.add_argument("--max-error", type=float, default=None, help="milliseconds")
    parser.add_argument("--max-median", type=float, default=None, help="milliseconds")
    args = parser.parse_args()
    samples = array.array("f")
    with open(args.samples, "rb") as f:
        samples.frombytes(f.read())
    heard = onsets(samples, args.rate)
    if args.trace:
        pairs, trouble = paired_by_time(Trace(args.trace), heard, args.sound_log, args.rate)
        if trouble or not pairs:
            print("FAIL: " + ("; ".join(trouble) if trouble else "no tones since the device opened"))
            return 1
        asked = [a for a, _ in pairs]
        errors_ms = [(h - a) * 1000 for a, h in pairs]
    else:
        asked = tone_starts(args.sound_log, float("-inf"))
        if len(heard) != len(asked) or len(asked) < 2:
            print(f"FAIL: {len(asked)} tones after silence in the log, {len(heard)} in the samples")
            return 1
        pace, offset = fit(asked, heard)
        print(f"the recording runs at {pace:.1f} samples a second of the program's clock")
        errors_ms = [(h - (pace * a + offset)) / pace * 1000 for a, h in zip(asked, heard)]
    for a, e in zip(asked, errors_ms):
        print(f"tone at {a:10.4f} s: {e:+.3f} ms")
    worst = max(abs(e) for e in errors_ms)
    median = statistics.median(abs(e) for e in errors_ms)
    print(f"{len(asked)} tones; onset error median {median:.3f} ms, worst {worst:.3f} ms")
    if args.max_error is not None and worst > args.max_error:
        print(f"FAIL: an onset is {worst:.3f} ms off, more than {args.max_error} ms")
        return 1
    if args.max_median is not None and median > args.max_median:
        print(f"FAIL: the onsets are {median:.3f} ms off in the median, more than {args.max_median} ms")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
