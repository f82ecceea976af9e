#!/usr/bin/env python3
"""When each tone was heard, against when the program asked for it.

    tone_onsets.py SAMPLES SOUND_LOG [--trace TRACE | --states TRACE] [--rate HZ]
                   [--max-error MS] [--max-median MS]

SAMPLES are 32-bit float mono samples; SOUND_LOG has one line per tone the
program asked for (start in seconds, frequency in Hz, duration in seconds).
Every tone that follows silence is a sound of its own in the samples; its
onset is where it first reaches half its level.

With --trace (the window probe's trace), SAMPLES are what SDL's disk audio
driver wrote: the driver takes each buffer when the host's audio callback
fills it, and the trace has the time of every callback ("request T FIRST"), so
each sample has the real time at which the driver took it (the file holds a
buffer a request, though the positions asked for jump past a held quiet). A device opened
again starts the file afresh, so the tones checked are those of the last
opening. Each tone is paired with the onset nearest its time, and should be
heard the trace's fixed lead after its start (the error is the difference).

Without --trace, SAMPLES are a recording of a real-time device (such as a
sound server's monitor) that began at an unknown moment and runs on its own
clock, a little faster or slower than the program's: the straight line that
fits the onsets best against the starts gives that clock, and the errors are
the onsets' distances from it. With --states (the window probe's trace),
the errors are also summed up by how the device stood when each tone was
placed: opened for it, held until it, or running.

Prints the error of every onset, their median and the worst; exits 1 when a
tone has no onset or a sound no tone, the worst error exceeds --max-error or
the median exceeds --max-median.

    tone_onsets.py --key-to-sample TRACE

From the trace alone: the time from each key to the moment the device took
the first sample of the tone the key asked for (the sample the host placed
the tone at, moved as the trace says, timed by the device's requests), for
tones that opened the device, that let its held thread on, and the others.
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
KEY_S = 0.01        # a tone this soon after a key is the key's
FIT_KEEP_S = 0.002  # onsets this close to the fitted line always count in the fit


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


def robust_fit(xs, ys):
    """The straight line that fits the points, those far off it (a sound
    that a device just opened held back) left out of the fit."""
    kept = list(zip(xs, ys))
    for _ in range(3):
        slope, offset = fit(*zip(*kept))
        off = [abs(y - (slope * x + offset)) for x, y in zip(xs, ys)]
        bound = 3 * statistics.median(off) + FIT_KEEP_S * slope
        kept = [(x, y) for x, y, o in zip(xs, ys, off) if o <= bound] or kept
    return fit(*zip(*kept))


class Trace:
    """The window probe's trace: the sound's lead, when the device was last
    let go, and its requests since it was last opened, as (time, first
    sample) pairs, with the buffer they mostly ask for."""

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
        steps = [b[1] - a[1] for a, b in zip(self.requests, self.requests[1:])]
        self.buffer = statistics.mode(steps) if steps else 1

    @staticmethod
    def keys_before(path, starts):
        """For each tone start, the key event that asked for it (the last one
        at most KEY_S before it), or None."""
        with open(path) as trace:
            keys = [float(line.split()[1]) for line in trace if line.startswith("key ")]
        found = []
        for start in starts:
            k = bisect.bisect_right(keys, start) - 1
            found.append(keys[k] if k >= 0 and start - keys[k] <= KEY_S else None)
        return found

    def real_time(self, index, rate):
        """When the driver took sample `index` of the file, which holds one
        buffer a request (the positions asked for jump where the device's
        thread was held)."""
        k = min(index // self.buffer, len(self.requests) - 1)
        return self.requests[k][0] + (index - k * self.buffer) / rate


STATES = (("opened", "the device opened for it"), ("held", "the device held until it"),
          ("running", "the device running"))


def tone_states(path):
    """How the device stood as each tone was placed, by the tone's start as
    the trace writes it: "opened" for the tone that opened it, "held" for the
    one that let its held thread on, "running" for the others."""
    states, state = {}, "running"
    with open(path) as trace:
        for line in trace:
            fields = line.split()
            if fields[0] in ("audio-open", "audio-hold"):
                state = "opened" if fields[0] == "audio-open" else "held"
            elif fields[0] == "tone":
                states[fields[1]] = state
                state = "running"
    return states


def key_to_sample(path, rate):
    """(how the device stood, ms from key to first sample) for each tone that
    a key asked for: the device "opened" for it, "held" until it came, or
    "running"."""
    found, requests, tones = [], [], []  # tones: [state, key, first sample]
    key_s, state = None, "running"
    with open(path) as trace:
        for line in trace:
            fields = line.split()
            if fields[0] == "key":
                key_s = float(fields[1])
            elif fields[0] in ("audio-open", "audio-hold"):
                state = "opened" if fields[0] == "audio-open" else "held"
            elif fields[0] == "tone":
                if key_s is not None and float(fields[1]) - key_s <= KEY_S:
                    tones.append([state, key_s, int(fields[2])])
                key_s, state = None, "running"
            elif fields[0] == "moved" and tones:
                tones[-1][2] += int(fields[2])
            elif fields[0] == "request":
                requests.append((float(fields[1]), int(fields[2])))
    for state, key, sample in tones:
        # the request that took it: the last one at or before its sample
        k = max((i for i, (_, first) in enumerate(requests) if first <= sample), default=None)
        if k is not None and k + 1 < len(requests) and requests[k + 1][1] > sample:
            found.append((state, (requests[k][0] + (sample - requests[k][1]) / rate - key) * 1000))
    return found


def print_key_to_sample(path, rate):
    found = key_to_sample(path, rate)
    for state, label in STATES:
        ms = sorted(v for s, v in found if s == state)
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
    parser.add_argument("--states")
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
        latencies_ms = sorted((h + trace.lead_s - key) * 1000
                              for key, (a, h) in zip(Trace.keys_before(args.trace, asked), pairs)
                              if key is not None)
    else:
        asked = tone_starts(args.sound_log, float("-inf"))
        if len(heard) != len(asked) or len(asked) < 2:
            print(f"FAIL: {len(asked)} tones after silence in the log, {len(heard)} in the samples")
            return 1
        pace, offset = robust_fit(asked, heard)
        print(f"the recording runs at {pace:.1f} samples a second of the program's clock")
        errors_ms = [(h - (pace * a + offset)) / pace * 1000 for a, h in zip(asked, heard)]
    for a, e in zip(asked, errors_ms):
        print(f"tone at {a:10.4f} s: {e:+.3f} ms")
    if args.states:
        states = tone_states(args.states)
        for state, label in STATES:
            ms = sorted(abs(e) for a, e in zip(asked, errors_ms)
                        if states.get(f"{a:.6f}", "running") == state)
            if ms:
                print(f"{label}: {len(ms)} tones, onset error median {statistics.median(ms):.3f} ms, "
                      f"worst {ms[-1]:.3f} ms")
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
