#!/usr/bin/env bash
# Runs the whole benchmark program and prints each figure beside its budget (bench/budgets.txt), one line
# each, then "bench: K of N within budget". Options are passed to the benchmark program (a filter leaves
# the other lines "not run"). Exit status 1 when a figure is over its budget or its benchmark failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bench="$root/build/release/skyrend_bench"
if [[ ! -x "$bench" ]]; then
  echo "bench: building $bench" >&2
  bash "$root/scripts/build.sh" release >&2
fi
results=$(mktemp)
listed=$(mktemp)
trap 'rm -f "$results" "$listed"' EXIT
# From the root, so that the content found is this checkout's and the scripts' paths hold.
cd "$root"
"$bench" --benchmark_list_tests >"$listed"
"$bench" --benchmark_out="$results" --benchmark_out_format=json "$@" >&2
python3 - "$root/bench/budgets.txt" "$results" "$listed" <<'PY'
import json
import os, re, subprocess, sys

budgets_path, results_path, listed_path = sys.argv[1:4]
with open(results_path) as f:
    runs = {b["name"]: b for b in json.load(f)["benchmarks"] if b.get("run_type", "iteration") == "iteration"}
with open(listed_path) as f:
    listed = {line.strip() for line in f if line.strip()}
to_seconds = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
within = counted = 0
script_runs = {}

def number(v):
    return f"{v:.3g}" if abs(v) >= 1e-3 or v == 0 else f"{v:.2e}"

def verdict(label, value, limit, unit):
    global within, counted
    counted += 1
    ok = value <= limit
    within += ok
    shown_unit = f" {unit}" if unit else ""
    print(f"{label}: {number(value)}{shown_unit} (budget {number(limit)}) {'ok' if ok else 'OVER'}")

def lookup(label, name, budget):
    """The run of `name`, or None after printing why there is none."""
    global counted
    if name not in listed:
        print(f"{label}: not built yet ({budget})")
    elif name not in runs:
        print(f"{label}: not run ({budget})")
    elif runs[name].get("error_occurred"):
        counted += 1
        print(f"{label}: failed: {runs[name].get('error_message', '')} ({budget}) OVER")
    else:
        return runs[name]
    return None

def seconds(run):
    return run["real_time"] * to_seconds[run["time_unit"]]

with open(budgets_path) as f:
    for number_, raw in enumerate(f, 1):
        words = raw.split("#", 1)[0].split()
        if not words:
            continue
        where = f"{budgets_path}:{number_}"
        try:
            if words[0] == "script":
                path = words[1]
                if not os.path.isfile(path):
                    print(f"{path}: not built yet")
                    continue
                # A script budgeted on several lines (a median and a p99) runs once.
                if path not in script_runs:
                    script_runs[path] = subprocess.run(["bash", path], capture_output=True, text=True)
                out = script_runs[path]
                lines = [l for l in out.stdout.splitlines() if l.strip()]
                if len(words) >= 5:
                    # script PATH KEY <=|>= LIMIT [UNIT]: the number after KEY in the script's last line
                    key, op, limit = words[2], words[3], float(words[4])
                    unit = words[5] if len(words) > 5 else ""
                    found = re.search(re.escape(key) + r"\s*([-+0-9.eE]+)", lines[-1]) if lines else None
                    if out.returncode != 0 or not found:
                        counted += 1
                        print(f"{path}: failed (exit {out.returncode}) OVER")
                        continue
                    value = float(found.group(1))
                    good = value <= limit if op == "<=" else value >= limit
                    counted += 1
                    within += good
                    print(f"{path} {key} {value:g} {unit} (budget {op} {limit:g} {unit}) {'ok' if good else 'OVER'}")
                    continue
                for line in lines:
                    print(line)
                    if line.rstrip().endswith((" ok", " OVER")):
                        counted += 1
                        within += line.rstrip().endswith(" ok")
                if out.returncode != 0 or not lines:
                    counted += 1
                    print(f"{path}: failed (exit {out.returncode}) OVER")
            elif words[0] == "ratio_counter":
                name, other, counter, limit = words[1], words[2], words[3], float(words[4])
                label = f"{name} / {other} {counter}"
                a = lookup(label, name, f"budget {words[4]}x")
                b = a and lookup(label, other, f"budget {words[4]}x")
                if a and b:
                    if counter in a and counter in b and float(b[counter]) != 0:
                        verdict(label, float(a[counter]) / float(b[counter]), limit, "x")
                    else:
                        counted += 1
                        print(f"{label}: the benchmarks report no such figure (budget {words[4]}x) OVER")
            elif words[0] == "ratio":
                name, other, limit = words[1], words[2], float(words[3])
                label = f"{name} / {other}"
                a = lookup(label, name, f"budget {words[3]}x")
                b = a and lookup(label, other, f"budget {words[3]}x")
                if a and b:
                    verdict(label, seconds(a) / seconds(b), limit, "x")
            else:
                name, figure, limit = words[0], words[1], float(words[2])
                unit = words[3] if len(words) > 3 else ""
                label = f"{name} {figure}"
                run = lookup(label, name, f"budget {words[2]}{' ' + unit if unit else ''}")
                if run is None:
                    continue
                if figure == "time":
                    verdict(label, seconds(run) / to_seconds[unit], limit, unit)
                elif figure in run:
                    verdict(label, float(run[figure]), limit, unit)
                else:
                    counted += 1
                    print(f"{label}: the benchmark reports no such figure (budget {words[2]}) OVER")
        except (IndexError, ValueError, KeyError):
            print(f"{where}: cannot read this budget line: {raw.strip()}", file=sys.stderr)
            sys.exit(2)

print(f"bench: {within} of {counted} within budget")
sys.exit(0 if within == counted else 1)
PY
