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

    tone_onsets.py --key-to-sample TRACE

From the trace alone, for every opening of the device: the time from each
key to the moment the device took the first sample of the tone the key
asked for (the sample the host placed the tone at, moved as the trace says,
timed by the device's requests), for the first tone of each opening and for
the others.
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
                if fields[0] == "lead":  # lead T LEAD: the device opened
                    self.lead_s = float(fields[-1])
                elif fields[0] == "audio-close":
                    closed_s = float(fields[1])
                elif fields[0] == "audio-open":  # for the tones since it was let go
                    self.since_s, self.requests = closed_s, []
                elif fields[0] == "request":
                    self.requests.append((float(fields[1]), int(fields[2])))

    @staticmethod
    def keys(path):
        """The times of the key events, in order."""
        with open(path) as trace:
            return [float(line.split()[1]) for line in trace if line.startswith("key ")]

    def real_time(self, index, rate):
        """When the driver took sample `index` of the file."""
        base = self.requests[0][1]
        firsts = [first - base for _, first in self.requests]
        k = bisect.bisect_right(firsts, index) - 1
        return self.requests[k][0] + (index - firsts[k]) / rate


def key_to_sample(path, rate):
    """(first tone of its opening?, ms from key to first sample) for each tone."""
    found, openings = [], []  # openings: [requests, tones]; tones: (key, first sample)
    key_s = None
    with open(path) as trace:
        for line in trace:
            fields = line.split()
            if fields[0] == "key":
                key_s = float(fields[1])
            elif fields[0] == "audio-open":
                openings.append([[], []])
            elif fields[0] == "tone" and openings and key_s is not None:
                openings[-1][1].append([key_s, int(fields[2])])
                key_s = None
            elif fields[0] == "moved" and openings:
                for tone in openings[-1][1]:
                    tone[1] += int(fields[2])
            elif fields[0] == "request" and openings:
                openings[-1][0].append((float(fields[1]), int(fields[2])))
    for requests, tones in openings:
        firsts = [first for _, first in requests]
        for n, (key, sample) in enumerate(tones):
            k = bisect.bisect_right(firsts, sample) - 1
            if k < 0 or k + 1 >= len(requests):
                continue
            found.append((n == 0, (requests[k][0] + (sample - firsts[k]) / rate - key) * 1000))
    return found


def print_key_to_sample(path, rate):
    found = key_to_sample(path, rate)
    for label, first in (("first tone of an opening", True), ("tones after it", False)):
        ms = sorted(v for f, v in found if f == first)
        if ms:
            print(f"key to first sample, {label}: median {statistics.median(ms):.2f} ms, "
                  f"worst {ms[-1]:.2f} ms, of {len(ms)}")
    return 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--key-to-sample":
        return print_key_to_sample(sys.argv[2], 48000)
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
        trace = Trace(args.trace)
        pairs, trouble = paired_by_time(trace, heard, args.sound_log, args.rate)
        if trouble or not pairs:
            print("FAIL: " + ("; ".join(trouble) if trouble else "no tones since the device opened"))
            return 1
        asked = [a for a, _ in pairs]
        errors_ms = [(h - a) * 1000 for a, h in pairs]
        keys = Trace.keys(args.trace)
        latencies_ms = sorted((h + trace.lead_s - keys[bisect.bisect_right(keys, a) - 1]) * 1000
                              for a, h in pairs if keys and keys[0] <= a)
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
    if args.trace and latencies_ms:
        print(f"key to first sample: median {statistics.median(latencies_ms):.2f} ms, "
              f"worst {latencies_ms[-1]:.2f} ms")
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
