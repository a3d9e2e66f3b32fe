#!/usr/bin/env python3
"""What a clean build has to compile, independent of how busy the machine is: every translation
unit of a build folder's compile_commands.json is preprocessed (-E) and its lines counted.

    bench/compile_cost.py build [--top 15] [--jobs 4]
    bench/compile_cost.py build --cpu [--sample 5]

Prints the number of units, the total preprocessed lines, and the heaviest units. With --cpu it
compiles every Nth unit (no ccache) twice, with the build's precompiled header and without it,
and prints the processor seconds of each: a fair before/after on a busy machine, since both run
under the same load. The build folder must be built (the precompiled headers must exist). Wall-clock build
times swing with the load on a shared machine; this figure does not, and it follows what headers
cost (the whole JSON library is ~25,000 lines in every unit that includes it)."""
import argparse, json, os, shlex, subprocess, sys
from concurrent.futures import ThreadPoolExecutor


def command(entry):
    return shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])


def drop(args, with_value=(), alone=()):
    """The arguments without the options named: `with_value` ones take the next argument along."""
    out = []
    skip = False
    for a in args:
        if skip:
            skip = False
        elif a in with_value:
            skip = True
        elif a not in alone:
            out.append(a)
    return out


def preprocessed_lines(entry):
    out = drop(command(entry), with_value=("-o",), alone=("-c",)) + ["-E", "-P", "-o", "-"]
    r = subprocess.run(out, cwd=entry["directory"], capture_output=True, text=True)
    if r.returncode != 0:
        return entry["file"], -1
    return entry["file"], r.stdout.count("\n")


def compile_cpu(entry, strip_pch):
    import resource
    args = command(entry)
    if strip_pch:  # the build's own command without the precompiled header it includes
        args = drop(args, with_value=("-include",), alone=("-Winvalid-pch",))
    args[args.index("-o") + 1] = "/dev/null"
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    r = subprocess.run(args, cwd=entry["directory"], capture_output=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if r.returncode != 0:
        return None
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def cpu_mode(entries, sample):
    picked = entries[::sample]
    with_pch = without = 0.0
    compiled = 0
    for e in picked:  # one at a time, alternating, so both see the same load
        a = compile_cpu(e, False)
        b = compile_cpu(e, True)
        if a is None or b is None:
            print(f"skipped (does not compile as recorded): {e['file']}", file=sys.stderr)
            continue
        with_pch += a
        without += b
        compiled += 1
    print(f"units compiled: {compiled} of {len(entries)}")
    print(f"processor seconds without the precompiled header: {without:.1f}")
    print(f"processor seconds with it:                        {with_pch:.1f}  ({100 * (1 - with_pch / without):.0f} % less)")
    return 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--top", type=int, default=15)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--cpu", action="store_true")
    ap.add_argument("--sample", type=int, default=5)
    a = ap.parse_args()
    entries = json.load(open(a.build + "/compile_commands.json"))
    entries = [e for e in entries if not e["file"].endswith(("cmake_pch.hxx.cxx", "cmake_pch.cxx"))
               and os.path.exists(e["file"])]
    if a.cpu:
        return cpu_mode(entries, a.sample)
    with ThreadPoolExecutor(a.jobs) as pool:
        results = list(pool.map(preprocessed_lines, entries))
    failed = [f for f, n in results if n < 0]
    ok = [(f, n) for f, n in results if n >= 0]
    total = sum(n for _, n in ok)
    print(f"units: {len(ok)}  preprocessed lines: {total:,}  mean per unit: {total // max(1, len(ok)):,}")
    for f, n in sorted(ok, key=lambda x: -x[1])[: a.top]:
        print(f"{n:>9,}  {f}")
    if failed:
        print(f"{len(failed)} units failed to preprocess", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
