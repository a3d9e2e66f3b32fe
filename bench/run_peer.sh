#!/usr/bin/env bash
# Runs the other engine's benchmark of one heavy sniper-mission frame (shared/peer/godot, through
# Debian's godot3-server) and ours (bench_peer_model) in one session, interleaved run by run and
# variant by variant, and prints a table of ratios (theirs / ours: above 1 means we are cheaper).
#
#   bash bench/run_peer.sh                     # 5 process runs per variant and engine
#   RUNS=3 FRAMES=1000 bash bench/run_peer.sh
#   PEER=/path/to/peer/godot BUILD=build bash bench/run_peer.sh
#   ONLY="full rays" bash bench/run_peer.sh    # some of the variants (full, nav, idle, rays)
#
# The peer's folder is read-only: it is copied to a scratch folder first (SCRATCH, a new one in
# /tmp by default), where its engine also keeps its settings and caches. BAKE=1 bakes the
# walkable mesh again in the headless editor instead of using the one shipped with it.
# Needs godot3-server, /usr/bin/time and python3; not part of the tests, and CI never runs it.
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/.." && pwd)
RUNS=${RUNS:-5}
FRAMES=${FRAMES:-3000}
WARMUP=${WARMUP:-60}
BUILD=${BUILD:-$ROOT/build}
OURS=$BUILD/bench/bench_peer_model
BAKE=${BAKE:-0}

PEER=${PEER:-}
if [ -z "$PEER" ]; then
  for d in "$ROOT/../shared/peer/godot" "$ROOT/../../shared/peer/godot" /work/shared/peer/godot; do
    if [ -f "$d/project/main.gd" ]; then PEER=$d; break; fi
  done
fi
[ -n "$PEER" ] && [ -f "$PEER/project/main.gd" ] || { echo "run_peer: the peer's folder (shared/peer/godot) was not found; set PEER=" >&2; exit 1; }
[ -x "$OURS" ] || { echo "run_peer: $OURS is missing; build first (cmake --build build --target bench_peer_model)" >&2; exit 1; }

need=()
command -v godot3-server >/dev/null || need+=(godot3-server)
[ -x /usr/bin/time ] || need+=(time)
command -v python3 >/dev/null || need+=(python3)
if [ ${#need[@]} -gt 0 ]; then
  echo "run_peer: installing the benchmark's own Debian packages: ${need[*]}" >&2
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

SCRATCH=${SCRATCH:-$(mktemp -d /tmp/peer-godot.XXXXXX)}
mkdir -p "$SCRATCH"
rm -rf "$SCRATCH/godot"
cp -r "$PEER" "$SCRATCH/godot"
chmod -R u+w "$SCRATCH/godot"
PROJ=$SCRATCH/godot/project
OUT=$SCRATCH/results
mkdir -p "$OUT"
rm -f "$OUT"/*.log
export XDG_CONFIG_HOME=$SCRATCH/home/config XDG_DATA_HOME=$SCRATCH/home/data XDG_CACHE_HOME=$SCRATCH/home/cache
export LANG=C.UTF-8
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"

if [ "$BAKE" = 1 ] || [ ! -s "$PROJ/navmesh.tres" ]; then
  rm -rf "$SCRATCH/bake" && mkdir -p "$SCRATCH/bake" && cp -r "$PROJ/." "$SCRATCH/bake/" && rm -f "$SCRATCH/bake/navmesh.tres"
  GODOT_NAVBAKE=1 timeout 300 godot3-server -e --path "$SCRATCH/bake" > "$OUT/bake.txt" 2>&1 || true
  [ -s "$SCRATCH/bake/navmesh.tres" ] || { echo "run_peer: the peer's navmesh bake failed, see $OUT/bake.txt" >&2; exit 1; }
  cp "$SCRATCH/bake/navmesh.tres" "$PROJ/navmesh.tres"
fi

{
  echo "date: $(date -u +%FT%TZ)"
  echo "cpu: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), nproc $(nproc)"
  echo "godot3-server: $(dpkg-query -W -f='${Version}' godot3-server 2>/dev/null || echo '?')"
  echo "ours: $(git -C "$ROOT" rev-parse --short HEAD 2>/dev/null || echo '?')"
  echo "loadavg before: $(cut -d' ' -f1-3 /proc/loadavg)"
} | tee "$OUT/machine.txt"

#        name  soldiers rays timers
VARIANTS=("full 30 500 node" "nav 30 0 off" "idle 0 0 off" "rays 0 500 off")
run_peer() {  # name soldiers rays timers run
  /usr/bin/time -v timeout 600 godot3-server --path "$PROJ" --fixed-fps 60 \
    --bench-variant="$1" --bench-soldiers="$2" --bench-rays="$3" --bench-timers="$4" \
    --bench-frames="$FRAMES" --bench-warmup="$WARMUP" > "$OUT/peer.$1.run$5.log" 2>&1
  grep -q '^RESULT ' "$OUT/peer.$1.run$5.log" || { echo "run_peer: peer run failed: $OUT/peer.$1.run$5.log" >&2; exit 1; }
}
# Our walkable mesh is built once and kept, as the game keeps it in its data folder; the peer's
# is baked beforehand too (in its editor), so neither side's measured runs build one.
NAVCACHE=$SCRATCH/navcache
rm -rf "$NAVCACHE" && mkdir -p "$NAVCACHE"
"$OURS" --variant=nav --frames=1 --warmup=0 --nav-cache="$NAVCACHE" > "$OUT/ours.bake.txt" 2>&1
run_ours() {  # name run
  /usr/bin/time -v "$OURS" --variant="$1" --frames="$FRAMES" --warmup="$WARMUP" --nav-cache="$NAVCACHE" > "$OUT/ours.$1.run$2.log" 2>&1
  grep -q '^RESULT ' "$OUT/ours.$1.run$2.log" || { echo "run_peer: our run failed: $OUT/ours.$1.run$2.log" >&2; exit 1; }
}
for r in $(seq 1 "$RUNS"); do
  for v in "${VARIANTS[@]}"; do
    # shellcheck disable=SC2086
    set -- $v
    [ -n "${ONLY:-}" ] && [[ " $ONLY " != *" $1 "* ]] && continue
    run_peer "$1" "$2" "$3" "$4" "$r"
    run_ours "$1" "$r"
    echo "run $r $1: peer $(sed -n 's/^RESULT .*frame_median_us=\([0-9.]*\).*/\1/p' "$OUT/peer.$1.run$r.log") us," \
         "ours $(sed -n 's/^RESULT .*frame_median_us=\([0-9.]*\).*/\1/p' "$OUT/ours.$1.run$r.log") us (frame medians)"
  done
done

python3 - "$OUT" <<'EOF' | tee "$OUT/summary.txt"
import glob, os, re, statistics, sys
out = sys.argv[1]
runs = {}
for log in sorted(glob.glob(os.path.join(out, "*.run*.log"))):
    side, name = os.path.basename(log).split(".")[:2]
    text = open(log, errors="replace").read()
    kv = lambda tag: dict(p.split("=", 1) for p in re.search(r"^%s (.*)$" % tag, text, re.M).group(1).split())
    rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", text).group(1)) / 1024.0
    runs.setdefault((side, name), []).append((kv("RESULT"), kv("CHECK"), rss))
def med(side, name, key):
    return statistics.median(float(r[0][key]) for r in runs[(side, name)])
print("variant  peer median  ours median  ratio   peer mean  ours mean  ratio   peer MiB  ours MiB")
for name in ["full", "nav", "idle", "rays"]:
    if ("peer", name) not in runs or ("ours", name) not in runs: continue
    pm, om = med("peer", name, "frame_median_us"), med("ours", name, "frame_median_us")
    pa, oa = med("peer", name, "frame_mean_us"), med("ours", name, "frame_mean_us")
    pr = statistics.median(r[2] for r in runs[("peer", name)])
    orss = statistics.median(r[2] for r in runs[("ours", name)])
    print("%-7s %10.1f  %11.1f  %5.1fx  %10.1f  %9.1f  %5.1fx  %8.1f  %8.1f" % (name, pm, om, pm / om, pa, oa, pa / oa, pr, orss))
print()
print("checks (first run of each; shares over all rays of the run, warm-up included):")
for name in ["full", "nav", "idle", "rays"]:
    for side in ["peer", "ours"]:
        if (side, name) not in runs: continue
        res, c, _ = runs[(side, name)][0]
        nrays = int(res["rays"]); frames = int(res["frames"])
        warm = int(os.environ.get("WARMUP", "60"))
        total = nrays * (frames + warm)
        hits, heads = int(c["ray_hits"]), int(c["head_hits"])
        head_rays = total // 2 if int(res["soldiers"]) > 0 else 0
        hs = "%.1f%%" % (100.0 * hits / total) if total else "-"
        hh = "%.1f%%" % (100.0 * heads / head_rays) if head_rays else "-"
        allocs = ", allocations per frame %s" % c["allocations_per_frame"] if "allocations_per_frame" in c else ""
        print("  %-5s %-4s hits %s, head rays hitting a head %s, re-paths %s, stuck re-paths %s, timer fired %s%s" % (
            name, side, hs, hh, c["repaths"], c["stuck_repaths"], c["timer_fired"], allocs))
EOF
echo "logs: $OUT"
