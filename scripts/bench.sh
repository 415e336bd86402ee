#!/usr/bin/env bash
# The performance report. Builds the program and its benchmarks, makes the media, then, inside a
# private X server (with-x.sh) and against the demo service on loopback, measures every figure
# beside its floor in the same run (medians of RUNS runs, default 7). Prints the table and writes
# it, with the date and the machine, to docs/performance.md.
#
#   scripts/bench.sh            BUILD_DIR=... to choose the build directory, RUNS=N the runs
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-bench}"
runs="${RUNS:-7}"
targets=(quorlin-player quorlin-demo-service minimal-window start-to-paint search_bench
         player_bench drives_bench http_xml_bench feed_bridge_bench fake-peertube-instance
         quorlin-feed-bridge)

median() { # numbers on stdin, one a line
    sort -n | awk '{ v[NR] = $1 }
        END { if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2];
              else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# "name value unit" lines of a figure file: the value of name.
value() { awk -v n="$2" '$1 == n { print $2 }' "$1"; }

# Median real time of a Google Benchmark run (CSV) in microseconds.
bench_us() {
    awk -F, -v n="\"$2_median\"" '$1 == n {
        t = $3; u = $5; gsub(/"/, "", u)
        if (u == "ns") t /= 1000; else if (u == "ms") t *= 1000; else if (u == "s") t *= 1e6
        printf "%.2f\n", t }' "$1"
}

# Runs inside the X server: everything that needs a display or the demo service.
measure() {
    local work="$1" url
    "$build/tools/demo-service/quorlin-demo-service" --port 0 --library "$build/demo-library" \
        --log "$work/demo.log" >"$work/demo.out" 2>&1 &
    service_pid=$!
    trap 'kill "$service_pid" 2>/dev/null || true' EXIT
    for _ in $(seq 100); do
        grep -q "listening on" "$work/demo.out" && break
        sleep 0.1
    done
    url="$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$work/demo.out" | head -1)"
    [[ -n "$url" ]] || { echo "bench: the demo service did not start" >&2; exit 1; }
    export QUORLIN_FEED_ENDPOINT="$url" QUORLIN_WEB_ENDPOINT="$url"
    export QUORLIN_MAKER_HOST="${url#http://}" QUORLIN_MPV_AO=null

    echo "bench: start to first paint, $runs runs each" >&2
    local i copy
    for i in $(seq "$runs"); do
        # A fresh copy each time: no config.xml beside it and a lock of its own.
        copy="$(mktemp -d "$work/run.XXXX")"
        cp "$build/quorlin-player" "$copy/"
        "$build/bench/program/start-to-paint" --settle 4000 "$copy/trace" \
            "$copy/quorlin-player" >>"$work/start.txt" 2>>"$work/program.err"
        "$build/bench/program/start-to-paint" --settle 2000 "$copy/trace" \
            "$build/bench/program/minimal-window" >>"$work/minimal.txt" 2>>"$work/program.err"
    done

    echo "bench: search, player, memory, disc" >&2
    "$build/bench/search/search_bench" --service "$url" --runs "$runs" >"$work/search.txt" \
        2>"$work/search.err"
    # libdvdread writes its notices to stdout: keep only our lines.
    "$build/bench/player/player_bench" --service "$url" --runs "$runs" \
        --dvd "$build/test-media/DVD" 2>"$work/player.err" |
        grep -E '^[a-z_]+ [0-9.]+ ' >"$work/player.txt"

    echo "bench: drive search and feed parse" >&2
    local gbench=(--benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true
                  --benchmark_format=csv)
    "$build/bench/drives/drives_bench" "${gbench[@]}" >"$work/drives.csv" 2>/dev/null
    "$build/bench/http_xml/http_xml_bench" --benchmark_filter=Parse "${gbench[@]}" \
        >"$work/feed.csv" 2>/dev/null
    "$build/bench/feed-bridge/feed_bridge_bench" "${gbench[@]}" >"$work/bridge.csv" 2>/dev/null
}

if [[ "${1:-}" == --measure ]]; then
    measure "$2"
    exit 0
fi

bash "$root/scripts/setup.sh"
# A build of its own: optimised, with the benchmarks and without the tests.
BUILD_DIR="$build" bash "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUORLIN_BUILD_TESTS=OFF -DQUORLIN_BUILD_BENCH=ON -DQUORLIN_FUZZ=OFF -- "${targets[@]}" >/dev/null
bash "$root/tools/demo-service/make-library.sh" "$build/demo-library"
bash "$root/scripts/make-test-media.sh" "$build/test-media"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$root/scripts/with-x.sh" "$0" --measure "$work"

# The figures.
start_ms=$(awk '{ print $1 }' "$work/start.txt" | median)
start_mb=$(awk '{ print $2 }' "$work/start.txt" | median)
minimal_ms=$(awk '{ print $1 }' "$work/minimal.txt" | median)
minimal_mb=$(awk '{ print $2 }' "$work/minimal.txt" | median)
start_processes=$(awk '{ print $3 }' "$work/start.txt" | median)
idle_processes=$(value "$work/player.txt" memory_idle_processes | cut -d. -f1)

rows=()
row() { # FIGURE PROGRAM FLOOR UNIT
    local ratio
    ratio=$(awk -v a="$2" -v b="$3" 'BEGIN { if (b + 0 > 0) printf "%.1fx", a / b; else print "-" }')
    rows+=("| $1 | $2 $4 | $3 $4 | $ratio |")
}
row "Start to first painted window (floor: minimal Qt Widgets window)" \
    "$start_ms" "$minimal_ms" ms
row "Keyword \"demo\" to drawn list of 20 with thumbnails, loopback (floor: the 21 fetches on one keep-alive libcurl connection)" \
    "$(value "$work/search.txt" search_ms)" "$(value "$work/search.txt" search_floor_ms)" ms
row "TCP connections opened by a fresh window's search (floor: one keep-alive connection)" \
    "$(value "$work/search.txt" search_first_connections | cut -d. -f1)" 1 ""
row "TCP connections opened by each later search" \
    "$(value "$work/search.txt" search_later_connections | cut -d. -f1)" 0 ""
row "\"Player\" click to first video frame drawn (floor: libmpv alone, headless, same address)" \
    "$(value "$work/player.txt" player_click_ms)" "$(value "$work/player.txt" player_floor_ms)" ms
row "Memory (PSS, whole process tree: $start_processes processes) idle 4 s after start, web page loaded (floor: minimal window)" \
    "$start_mb" "$minimal_mb" MB
row "Memory ($idle_processes processes) idle on the search page with 20 results shown (floor: minimal window)" \
    "$(value "$work/player.txt" memory_idle_results_mb)" "$minimal_mb" MB
row "Memory peak while a video plays (floor: minimal window)" \
    "$(value "$work/player.txt" memory_playing_peak_mb)" "$minimal_mb" MB
for n in 1 4 16; do
    row "Drive search with $n simulated drive(s), DVD in the last (floor: its SCSI commands alone)" \
        "$(bench_us "$work/drives.csv" "BM_DriveSearch/$n")" \
        "$(bench_us "$work/drives.csv" "BM_DriveSearchFloor/$n")" µs
done
row "StartOrResumeDisc to first DVD frame drawn (floor: libmpv alone, headless, dvd://)" \
    "$(value "$work/player.txt" disc_start_ms)" "$(value "$work/player.txt" disc_floor_ms)" ms
row "Feed parse and walk, 20 entries (floor: plain libxml2 parse of the same bytes)" \
    "$(bench_us "$work/feed.csv" BM_XmlDocumentParseAndWalk)" \
    "$(bench_us "$work/feed.csv" BM_PlainLibxml2Parse)" µs
row "One result page through the feed bridge, loopback, fake PeerTube instance (floor: the same search asked of the instance directly)" \
    "$(bench_us "$work/bridge.csv" BM_SearchThroughBridge)" \
    "$(bench_us "$work/bridge.csv" BM_InstanceSearchDirectly)" µs

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
memory=$(awk '/^MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)
{
    echo "# Performance"
    echo
    echo "Made by \`scripts/bench.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC'): medians of $runs runs,"
    echo "each figure measured beside its floor in the same run."
    echo
    echo "Machine: \`$(uname -a)\`  "
    echo "CPU: $cpu, $(nproc) cores; memory: $memory."
    echo
    echo "| Figure | Program | Floor | Ratio |"
    echo "|---|---|---|---|"
    printf '%s\n' "${rows[@]}"
    cat <<'EOF'

How each figure is taken:

- Start: the real `quorlin-player` under Xvfb with openbox, a fresh copy of the executable in a
  new directory per run (no `config.xml`, a lock of its own), from just before `fork` to the
  window's first paint event, written by the program to `QUORLIN_PERF_TRACE`
  (`bench/program/start_to_paint.cpp`). The floor is `bench/program/minimal_window.cpp`, one empty
  Qt Widgets window traced the same way.
- Search: in process (`bench/search`), a main window with the real HTTP client, XML document and
  result viewer (stand-ins for the players, web page and docking) searches for "demo" and the
  result viewer is repainted; the answers are the demo service's bytes replayed by a loopback
  server that counts TCP connections (`bench/support/ReplayServer`). The first search fills the
  replay server and is not timed.
- Player, disc and memory: in process under Xvfb (`bench/player`), the main window built from
  every real component (`realServices()`, Qt WebEngine page included), so the memory is that of
  the whole program: PSS from `/proc/<pid>/smaps_rollup` summed over the process and all its
  descendants (the Qt WebEngine helpers). The first frame is the video widget's `frameDrawn`;
  the floor is libmpv with `vo=null`, `ao=null` until `MPV_EVENT_PLAYBACK_RESTART`, including
  `mpv_create`. The disc comes from a simulated drive holding the authored test DVD folder
  (`QUORLIN_SIMULATED_DVD`). The player has no sound device here (`ao=null`).
- Drive search and feed parse: Google Benchmark (`bench/drives`, `bench/http_xml`).
- Feed bridge: Google Benchmark (`bench/feed-bridge`), the real `quorlin-feed-bridge` and the
  fake PeerTube instance of the tests as processes on loopback, each asked over one keep-alive
  libcurl connection; the difference of the two is what the bridge adds to a search (its one
  request to the instance, the JSON read and the feed written).
EOF
} >"$root/docs/performance.md"

sed -n '/^| Figure/,/^$/p' "$root/docs/performance.md"
echo "written: docs/performance.md"
