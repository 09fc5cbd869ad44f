#!/usr/bin/env python3
"""The table of scripts/bench: each measurement beside its anchor, the ratio,
the goal, and the count of goals met.

    report.py BENCH_JSON RESULTS

BENCH_JSON is stvor-bench's --benchmark_format=json output with repetitions
(the medians are used); RESULTS holds key=value lines of the other
measurements (allocation cases, start-up, size). Exit status 0 when every goal
is met, 1 otherwise.
"""
import json
import sys

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load_benchmarks(path):
    """Median CPU time in ns by run name, and the error of any run that failed."""
    with open(path) as f:
        data = json.load(f)
    times, labels, errors = {}, {}, {}
    for b in data["benchmarks"]:
        name = b.get("run_name", b["name"])
        if b.get("error_occurred"):
            errors[name] = b.get("error_message", "failed")
            continue
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        times[name] = b["cpu_time"] * UNIT_NS[b.get("time_unit", "ns")]
        if b.get("label"):
            labels[name] = b["label"]
    return times, labels, errors


def load_results(path):
    results = {}
    with open(path) as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition("=")
            if key:
                results[key] = value
    return results


def fmt_ns(ns):
    if ns is None:
        return "-"
    if ns >= 1e4:
        return f"{ns / 1e3:.1f} us"
    return f"{ns:.1f} ns"


class Table:
    def __init__(self):
        self.rows = []
        self.met = 0
        self.goals = 0

    def row(self, what, ours, anchor, theirs, ratio, goal, ok, note=""):
        if ok is not None:
            self.goals += 1
            self.met += bool(ok)
        verdict = "" if ok is None else ("met" if ok else "MISSED")
        self.rows.append((what, ours, anchor, theirs, ratio, goal, verdict, note))

    def print(self):
        head = ("measurement", "ours", "anchor", "anchor's", "ratio", "goal", "", "")
        widths = [max(len(str(r[i])) for r in self.rows + [head]) for i in range(7)]
        for r in [head] + self.rows:
            cells = [str(c).ljust(w) for c, w in zip(r, widths)]
            line = "  ".join(cells).rstrip()
            if r[7]:
                line += "  " + r[7]
            print(line)
        print(f"goals met: {self.met}/{self.goals}")


def ratio_row(table, times, labels, errors, ours, anchor, limit):
    what = ours + (f' "{labels[ours]}"' if ours in labels else "")
    error = errors.get(ours) or errors.get(anchor)
    if error or ours not in times or anchor not in times:
        table.row(what, fmt_ns(times.get(ours)), anchor, fmt_ns(times.get(anchor)), "-",
                  f"<= {limit}", False, error or "not measured")
        return
    ratio = times[ours] / times[anchor]
    table.row(what, fmt_ns(times[ours]), anchor, fmt_ns(times[anchor]), f"{ratio:.3f}",
              f"<= {limit}", ratio <= limit)


def main():
    times, labels, errors = load_benchmarks(sys.argv[1])
    results = load_results(sys.argv[2])
    t = Table()

    for i in range(9):
        ratio_row(t, times, labels, errors, f"BM_ReadNumber/{i}", f"BM_Strtold/{i}",
                  0.1 if i == 8 else 0.5)
    for i in range(5):
        if i < 4:
            ratio_row(t, times, labels, errors, f"BM_FormatResult/{i}", f"BM_SnprintfFixed/{i}", 0.5)
        ratio_row(t, times, labels, errors, f"BM_FormatResult/{i}", f"BM_SnprintfGeneral/{i}", 0.4)
    # The sum on every set of operands: the random one, ties alone,
    # cancellations alone and the mix of ties, cancellations and partial
    # cancellations; beside each, for reference, the sum whose rounding
    # meets an exact half by a branch, as before the select, in the same run.
    sum_sets = ("", "Ties", "Cancellations", "Mixed")
    for op, limit in [(f"Add{s}", 4) for s in sum_sets] + [("Mul", 2), ("Div", 4)]:
        ratio_row(t, times, labels, errors, f"BM_Real80{op}", f"BM_X87{op}", limit)
    for suffix in sum_sets:
        ours, anchor = f"BM_Real80AddTieByBranch{suffix}", f"BM_X87Add{suffix}"
        if ours in times and anchor in times:
            t.row(ours, fmt_ns(times[ours]), anchor, fmt_ns(times[anchor]),
                  f"{times[ours] / times[anchor]:.3f}", "-", None, "(the tie by a branch)")
    # No slower than before the arithmetic was reshaped: the ratios measured
    # then on the build machine, each against the same anchor in one run
    # (the higher reading of the quiet runs, as the anchors are noisy too).
    for i, before in enumerate((0.26, 0.33, 0.24, 0.23, 0.01)):
        ratio_row(t, times, labels, errors, f"BM_FormatResult/{i}", f"BM_SnprintfGeneral/{i}",
                  before)
    for calc, before in (("MarkSpacing", 0.70), ("VerticalAngle", 0.93)):
        ratio_row(t, times, labels, errors, f"BM_{calc}", f"BM_X87{calc}", before)
    # For reference: the x87 operation as the calculations meet it, each
    # intermediate stored at full width and loaded again.
    for op in ("Add", "Mul", "Div"):
        ours, anchor = f"BM_Real80{op}", f"BM_X87{op}Stored"
        if ours in times and anchor in times:
            t.row(ours, fmt_ns(times[ours]), anchor, fmt_ns(times[anchor]),
                  f"{times[ours] / times[anchor]:.3f}", "-", None, "(reference)")

    for key, what in (("alloc_read", "ReadNumber allocations on success"),
                      ("alloc_format", "FormatResult allocations")):
        kinds = [k for k in ("native", "win32") if f"{key}.{k}" in results]
        ok = bool(kinds) and all(results[f"{key}.{k}"] == "pass" for k in kinds)
        shown = ", ".join(f"{k} {'0' if results[f'{key}.{k}'] == 'pass' else 'some'}" for k in kinds)
        t.row(what, shown or "-", "-", "-", "-", "none", ok)

    def measured_pair(what, key, unit, limit, scale=1.0):
        ours, theirs = results.get(f"{key}.stvor"), results.get(f"{key}.fixture")
        if ours is None or theirs is None:
            t.row(what, "-", "BareWindow.exe", "-", "-", f"<= {limit}", False, "not measured")
            return
        ours, theirs = float(ours) * scale, float(theirs) * scale
        ratio = ours / theirs
        t.row(what, f"{ours:.1f} {unit}", "BareWindow.exe", f"{theirs:.1f} {unit}",
              f"{ratio:.3f}", f"<= {limit}", ratio <= limit)

    measured_pair("start-up of Stvor.exe (median)", "startup_ms", "ms", 1.25)
    measured_pair("peak memory of Stvor.exe (median)", "peak_kib", "MiB", 1.25, 1 / 1024)

    size = results.get("size_bytes")
    if size is None:
        t.row("Stvor.exe stripped", "-", "-", "-", "-", "<= 288 KiB", False, "not measured")
    else:
        kib = int(size) / 1024
        t.row("Stvor.exe stripped", f"{int(size):,} bytes ({kib:.1f} KiB)", "-", "-", "-",
              "<= 288 KiB", kib <= 288)
    iostream = results.get("iostream")
    t.row("<iostream> in Stvor.exe", iostream or "-", "-", "-", "-", "none",
          iostream == "none", "" if iostream else "not measured")

    t.print()
    return 0 if t.met == t.goals else 1


if __name__ == "__main__":
    sys.exit(main())
