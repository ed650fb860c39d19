#!/usr/bin/env python3
"""Runs the benchmarks and prints their figures against the targets.

Started by scripts/bench.sh after the build; the standard library only. What it runs:

1. client_bench: a first and a second pass replayed against recorded answers (the
   client's own time, with the default transcript and without) and the same passes on
   the simulated server;
2. endpoint_bench passes: round trips of a second pass through the TDS endpoint against
   the transcript's statements, and its wall time with a latency before every answer
   against the lower bound (exchanges x latency);
3. endpoint_bench tenants: second passes over 1, 10, 50 and 100 tenants through the
   endpoint with the latency, and the line through them (drawn as SVG);
4. the peak memory of norvan-update as a process of its own, headless and in its window
   (under Xvfb), against tds-endpoint, another process, holding the demo.

Timing figures are medians of --repeat runs; a loaded machine makes them too high.
"""

import argparse
import json
import os
import secrets
import shutil
import subprocess
import sys
import tempfile
import time

TARGET_OVERHEAD = 0.01  # client time / wall time at 0.2 ms a round trip
ROUND_TRIP_S = 0.0002
TARGET_PEAK_MB = 30.0
TARGET_RATIO = 1.10
TARGET_LINEAR = 0.10  # the largest difference of a step's time per tenant from the whole's


def run_json_lines(command, env=None):
    out = subprocess.run(command, check=True, stdout=subprocess.PIPE, text=True, env=env).stdout
    return [json.loads(line) for line in out.splitlines() if line.startswith("{")]


def verdict(ok):
    return "meets" if ok else "MISSES"


def median(values):
    values = sorted(values)
    n = len(values)
    return values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2


# --- 1 and 2: the client's own time and the simulated server ------------------------------


def client_figures(build, repeat):
    exe = os.path.join(build, "bench", "client_bench")
    out = subprocess.run(
        [exe, "--benchmark_format=json", f"--benchmark_repetitions={repeat}",
         "--benchmark_report_aggregates_only=true"],
        check=True, stdout=subprocess.PIPE, text=True).stdout
    figures = {}
    # The median of the repetitions; with one repetition Google Benchmark reports no
    # aggregates, only the run itself.
    for b in json.loads(out)["benchmarks"]:
        if repeat > 1 and b.get("aggregate_name") != "median":
            continue
        scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[b["time_unit"]]
        # Per statement from the wall time, as the pass's own figure (the benchmark's
        # per_statement counter divides the processor time).
        statements = int(b["statements"])
        figures[b["run_name"]] = {
            "pass_s": b["real_time"] * scale,
            "statements": statements,
            "per_statement_us": b["real_time"] * scale / statements * 1e6,
        }
    return figures


# --- 4: peak memory of the program as a process of its own ---------------------------------


class EndpointProcess:
    """tds-endpoint with the demo, as a child process, until closed."""

    def __init__(self, build, password):
        exe = os.path.join(build, "tools", "tds-endpoint", "tds-endpoint")
        env = dict(os.environ, NORVAN_TDS_PASSWORD=password)
        self.process = subprocess.Popen([exe, "--demo", "--user", "bench", "--port", "0"],
                                        stdout=subprocess.PIPE, text=True, env=env)
        line = self.process.stdout.readline()
        if not line.startswith("listening on 127.0.0.1,"):
            raise RuntimeError("tds-endpoint did not start: " + line)
        self.port = int(line.rsplit(",", 1)[1])

    def close(self):
        self.process.terminate()
        self.process.wait()


def peak_of(command, env, timeout_s=600):
    """Runs command as a child; its exit status and peak resident set in MB (wait4)."""
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + timeout_s
    while True:
        pid, status, usage = os.wait4(process.pid, os.WNOHANG)
        if pid:
            process.returncode = os.waitstatus_to_exitcode(status)
            return process.returncode, usage.ru_maxrss / 1024.0
        if time.monotonic() > deadline:
            process.kill()
            raise RuntimeError(" ".join(command) + " did not end")
        time.sleep(0.05)


def start_xvfb():
    """An X server of its own on a free display; (process, display) or None without Xvfb."""
    if not shutil.which("Xvfb"):
        return None
    read, write = os.pipe()
    process = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-screen", "0", "1024x768x24"],
        pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        process.kill()
        return None
    return process, ":" + number


def memory_figures(build, window):
    program = os.path.join(build, "src", "app", "norvan-update")
    figures = {}
    with tempfile.TemporaryDirectory(prefix="norvan-bench-") as work:
        password = secrets.token_urlsafe(12)
        # The default transcript, as a user's run writes it, goes to the state folder.
        env = dict(os.environ, XDG_STATE_HOME=work, HOME=work, NORVAN_TDS_PASSWORD=password)
        env.pop("QT_QPA_PLATFORM", None)
        ini = os.path.join(work, "SysDBAdo.INI")

        def endpoint_and_ini():
            endpoint = EndpointProcess(build, password)
            subprocess.run([os.path.join(build, "bench", "endpoint_bench"), "ini", "--port",
                            str(endpoint.port), "--out", ini], check=True, env=env)
            return endpoint

        endpoint = endpoint_and_ini()
        try:
            for name in ("headless_first_pass", "headless_second_pass"):
                status, mb = peak_of([program, "--headless", "--ini", ini], env)
                figures[name] = {"peak_mb": mb, "status": status}
        finally:
            endpoint.close()

        xvfb = start_xvfb() if window else None
        if xvfb is None:
            figures["window_first_pass"] = {"skipped": "no Xvfb" if window else "--no-window"}
            return figures
        server, display = xvfb
        endpoint = endpoint_and_ini()
        try:
            window_env = dict(env, DISPLAY=display)
            status, mb = peak_of([program, "--ini", ini], window_env)
            figures["window_first_pass"] = {"peak_mb": mb, "status": status}
        finally:
            endpoint.close()
            server.terminate()
            server.wait()
    return figures


# --- 3: tenants, and the plot ---------------------------------------------------------------


def fit_line(points):
    n = len(points)
    sx = sum(x for x, _ in points)
    sy = sum(y for _, y in points)
    sxx = sum(x * x for x, _ in points)
    sxy = sum(x * y for x, y in points)
    if n < 2 or n * sxx == sx * sx:
        return 0.0, (sy / sx if sx else 0.0)
    slope = (n * sxy - sx * sy) / (n * sxx - sx * sx)
    return (sy - slope * sx) / n, slope


SERIES_COLOURS = ["#c33", "#393", "#939", "#c90", "#099"]


def write_svg(path, points, intercept, slope, latency_us, at_once=None):
    """`points` one after another (the fitted line through them); `at_once` maps a --jobs
    value to its points, drawn as further series."""
    at_once = at_once or {}
    width, height, left, right, top, bottom = 640, 420, 70, 20, 40, 60
    every = points + [p for series in at_once.values() for p in series]
    max_x = max(x for x, _ in every) * 1.05
    max_y = max(max(y for _, y in every), intercept + slope * max_x) * 1.1

    def px(x):
        return left + x / max_x * (width - left - right)

    def py(y):
        return height - bottom - y / max_y * (height - top - bottom)

    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'font-family="sans-serif" font-size="12">',
        f'<rect width="{width}" height="{height}" fill="white"/>',
        f'<text x="{width / 2}" y="20" text-anchor="middle" font-size="14">Second pass '
        f'through the TDS endpoint, {latency_us / 1000:g} ms per round trip</text>',
        f'<line x1="{left}" y1="{py(0)}" x2="{width - right}" y2="{py(0)}" stroke="black"/>',
        f'<line x1="{left}" y1="{py(0)}" x2="{left}" y2="{top}" stroke="black"/>',
        f'<text x="{(left + width - right) / 2}" y="{height - 15}" '
        f'text-anchor="middle">tenant databases</text>',
        f'<text x="18" y="{(top + height - bottom) / 2}" text-anchor="middle" '
        f'transform="rotate(-90 18 {(top + height - bottom) / 2})">wall time (s)</text>',
    ]
    for k in range(6):
        x, y = max_x * k / 5, max_y * k / 5
        parts.append(f'<text x="{px(x)}" y="{py(0) + 18}" text-anchor="middle">{x:.0f}</text>')
        parts.append(f'<text x="{left - 6}" y="{py(y) + 4}" text-anchor="end">{y:.0f}</text>')
        parts.append(f'<line x1="{left}" y1="{py(y)}" x2="{width - right}" y2="{py(y)}" '
                     f'stroke="#ddd"/>')
    parts.append(f'<line x1="{px(0)}" y1="{py(intercept)}" x2="{px(max_x)}" '
                 f'y2="{py(intercept + slope * max_x)}" stroke="#36c" stroke-width="2"/>')
    for x, y in points:
        parts.append(f'<circle cx="{px(x)}" cy="{py(y)}" r="4" fill="#c33"/>')
    parts.append(f'<text x="{left + 10}" y="{top + 10}" fill="#36c">line: {intercept:.2f} s '
                 f'+ {slope:.3f} s per tenant</text>')
    parts.append(f'<text x="{left + 10}" y="{top + 26}" fill="#c33">measured, one at a '
                 f'time</text>')
    for k, (jobs, series) in enumerate(sorted(at_once.items())):
        colour = SERIES_COLOURS[(k + 1) % len(SERIES_COLOURS)]
        series = sorted(series)
        if len(series) > 1:
            path_points = " ".join(f"{px(x)},{py(y)}" for x, y in series)
            parts.append(f'<polyline points="{path_points}" fill="none" stroke="{colour}"/>')
        for x, y in series:
            parts.append(f'<rect x="{px(x) - 4}" y="{py(y) - 4}" width="8" height="8" '
                         f'fill="{colour}"/>')
        parts.append(f'<text x="{left + 10}" y="{top + 42 + 16 * k}" fill="{colour}">'
                     f'--jobs {jobs}</text>')
    parts.append("</svg>")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(parts) + "\n")


def print_memory(memory):
    print("\npeak memory of norvan-update (its own process; tds-endpoint another):")
    for name, f in memory.items():
        if "peak_mb" in f:
            target = (f" {verdict(f['peak_mb'] < TARGET_PEAK_MB)} (target below "
                      f"{TARGET_PEAK_MB:.0f} MB)") if name.startswith("headless") else ""
            print(f"  {name:22} {f['peak_mb']:6.1f} MB  exit {f['status']}{target}")
        else:
            print(f"  {name:22} {f['skipped']}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", required=True)
    parser.add_argument("--repeat", type=int, default=5, help="runs per timing (median)")
    parser.add_argument("--latency-us", type=int, default=1000)
    parser.add_argument("--tenants", default="1,10,50,100")
    parser.add_argument("--jobs", default="1,4,8",
                        help="--jobs values of the tenants' runs (1 is always measured)")
    parser.add_argument("--no-window", action="store_true")
    parser.add_argument("--memory-only", action="store_true",
                        help="only the peak memory (it does not depend on the machine's load)")
    args = parser.parse_args()
    if args.memory_only:
        print_memory(memory_figures(args.build, not args.no_window))
        return 0

    figures = {"machine": {"cores": os.cpu_count(), "load_average": os.getloadavg()}}
    print(f"machine: {os.cpu_count()} cores, load average at the start "
          f"{os.getloadavg()[0]:.1f} (timings taken on a loaded machine are too high)")

    # 1 and 2.
    client = client_figures(args.build, args.repeat)
    figures["client"] = client
    print("\nclient's own time per pass (answers replayed from a recording, no server):")
    for name, f in sorted(client.items()):
        print(f"  {name:36} {f['pass_s'] * 1000:9.1f} ms  {f['statements']:5} statements  "
              f"{f['per_statement_us']:7.2f} µs a statement")
    print("  overhead against the wall time at 0.2 ms a round trip (target below 1 %):")
    for p in (1, 2):
        for t in (0, 1):
            f = client[f"BM_ClientPass/pass:{p}/transcript:{t}"]
            wall = f["statements"] * ROUND_TRIP_S + f["pass_s"]
            share = f["pass_s"] / wall
            figures.setdefault("overhead", {})[f"pass{p}_transcript{t}"] = share
            print(f"    pass {p}, transcript {'on ' if t else 'off'}: {share * 100:5.2f} % "
                  f"{verdict(share < TARGET_OVERHEAD)}")

    # 3 and 5.
    endpoint_bench = os.path.join(args.build, "bench", "endpoint_bench")
    records = run_json_lines([endpoint_bench, "passes", "--latency-us", str(args.latency_us),
                              "--repeat", str(args.repeat)])
    trips = next(r for r in records if r["record"] == "round_trips")
    latency = next(r for r in records if r["record"] == "latency")
    figures["round_trips"], figures["latency"] = trips, latency
    print("\nround trips of a second pass through the TDS endpoint:")
    print(f"  {trips['statements']} statements in the transcript, {trips['session_batches']} "
          f"session set-up batches (one per login), {trips['endpoint_logins']} logins "
          f"(PRELOGIN and LOGIN7 each); the endpoint answered {trips['endpoint_requests']} "
          f"requests: {trips['extra_requests']} beyond statements and set-up "
          f"{verdict(trips['extra_requests'] == 0)} (target 0)")
    print(f"\nwall time of that pass with {args.latency_us} µs before every answer:")
    print(f"  {latency['wall_s']:.3f} s against the bound {latency['bound_s']:.3f} s "
          f"({latency['exchanges']} exchanges): ratio {latency['ratio']:.3f} "
          f"{verdict(latency['ratio'] < TARGET_RATIO)} (target below {TARGET_RATIO})")
    print(f"  the simulator's own time in it {latency['server_s']:.3f} s; without it the "
          f"ratio is {latency['ratio_without_server']:.3f}")

    # Tenants.
    counts = [int(c) for c in args.tenants.split(",") if c]
    jobs_values = sorted({1} | {int(j) for j in args.jobs.split(",") if j})
    records = run_json_lines([endpoint_bench, "tenants", "--counts", args.tenants,
                              "--jobs", ",".join(str(j) for j in jobs_values),
                              "--latency-us", str(args.latency_us)])
    points = sorted((r["tenants"], r["wall_s"]) for r in records if r.get("jobs", 1) == 1)
    at_once = {}
    for r in records:
        if r.get("jobs", 1) > 1:
            at_once.setdefault(r["jobs"], []).append((r["tenants"], r["wall_s"]))
    intercept, slope = fit_line(points)
    # n tenants take n times one tenant's pass when every further tenant costs the same: the
    # time per tenant between neighbouring counts against the time per tenant overall (the
    # system database's pass, the same in every run, drops out of both).
    (first_n, first_t), (last_n, last_t) = points[0], points[-1]
    overall = (last_t - first_t) / (last_n - first_n) if last_n > first_n else 0.0
    segments = [((n1, n2), (t2 - t1) / (n2 - n1)) for (n1, t1), (n2, t2) in zip(points, points[1:])]
    worst = max((abs(per - overall) / overall for _, per in segments), default=0.0)
    figures["tenants"] = {"points": points, "intercept_s": intercept, "slope_s": slope,
                          "per_tenant_s": overall, "segments": segments,
                          "largest_deviation": worst}
    print(f"\ntenants, second pass through the endpoint, {args.latency_us} µs a round trip:")
    for x, y in points:
        print(f"  {x:4} tenants  {y:8.2f} s   fitted line {intercept + slope * x:8.2f} s")
    for (n1, n2), per in segments:
        print(f"  from {n1} to {n2} tenants: {per:.3f} s a tenant")
    print(f"  {overall:.3f} s a tenant from {first_n} to {last_n}; every step within "
          f"{worst * 100:.1f} % of it {verdict(worst < TARGET_LINEAR)} (target: n tenants take "
          f"n times one tenant's pass, steps within {TARGET_LINEAR * 100:.0f} %)")
    if len(counts) < 4 or max(counts) < 100:
        print(f"  (measured at {args.tenants} only)")
    if at_once:
        most = max(counts)
        alone = dict(points).get(most)
        print(f"  {most} tenants, several at once (--jobs):")
        print(f"    --jobs 1  {alone:8.2f} s")
        figures["tenants"]["at_once"] = {str(j): sorted(v) for j, v in at_once.items()}
        for jobs, series in sorted(at_once.items()):
            wall = dict(series).get(most)
            if wall is not None and alone:
                print(f"    --jobs {jobs}  {wall:8.2f} s  ({alone / wall:.2f} times as fast)")
    svg = os.path.join(args.build, "bench", "tenants.svg")
    write_svg(svg, points, intercept, slope, args.latency_us, at_once)
    print(f"  plot: {svg}")

    # 4.
    memory = memory_figures(args.build, not args.no_window)
    figures["memory"] = memory
    print_memory(memory)

    with open(os.path.join(args.build, "bench", "figures.json"), "w", encoding="utf-8") as f:
        json.dump(figures, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
