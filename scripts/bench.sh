#!/usr/bin/env bash
# The performance report. Builds the program and its benchmarks, makes the media, then, inside a
# private X server (with-x.sh) and against the demo service on loopback, measures every figure
# beside its floor in the same run (medians of RUNS runs, default 7). Prints the tables and
# writes them, with the date and the machine, to docs/performance.md and the README.
#
#   scripts/bench.sh            BUILD_DIR=... to choose the build directory, RUNS=N the runs
#
# KEEP=DIR keeps the raw "name value unit" figures of every run there.
# BASELINE=DIR measures an earlier build beside this one in the same run and adds its figures
# as "before" to the start and memory rows: DIR holds that build's quorlin-player and
# player_bench (copied from its build directory, e.g. of the commit before a change). A
# latency_bench in DIR adds "before" to the round-trip rows.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-bench}"
runs="${RUNS:-7}"
baseline="${BASELINE:-}"
targets=(quorlin-player quorlin-demo-service minimal-window start-to-paint search_bench
         player_bench drives_bench http_xml_bench feed_bridge_bench fake-peertube-instance
         quorlin-feed-bridge latency_bench)

median() { # numbers on stdin, one a line
    sort -n | awk '{ v[NR] = $1 }
        END { if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2];
              else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# "name value unit" lines of a figure file: the value of name (the median when the file holds
# several runs); empty when the file or the name is missing.
value() { [[ -f "$1" ]] && awk -v n="$2" '$1 == n { print $2 }' "$1" | median | grep -v n/a || true; }

# Median real time of a Google Benchmark run (CSV) in microseconds.
bench_us() {
    awk -F, -v n="\"$2_median\"" '$1 == n {
        t = $3; u = $5; gsub(/"/, "", u)
        if (u == "ns") t /= 1000; else if (u == "ms") t *= 1000; else if (u == "s") t *= 1e6
        printf "%.2f\n", t }' "$1"
}

# One start of a program, from a fresh copy (no config.xml beside it and a lock of its own);
# its figures are added to FILE. The web page's module, when the build has one, is found through
# the build-time path compiled into the program.
start_program() { # PROGRAM FILE
    local copy
    copy="$(mktemp -d "$work/run.XXXX")"
    cp "$1" "$copy/"
    "$build/bench/program/start-to-paint" --settle 4000 "$copy/trace" \
        "$copy/$(basename "$1")" >>"$2" 2>>"$work/program.err"
}

# Runs inside the X server: everything that needs a display or the demo service.
measure() {
    local url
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
    local i
    for i in $(seq "$runs"); do
        start_program "$build/quorlin-player" "$work/start.txt"
        [[ -z "$baseline" ]] || start_program "$baseline/quorlin-player" "$work/before-start.txt"
        "$build/bench/program/start-to-paint" --settle 2000 "$work/minimal.trace" \
            "$build/bench/program/minimal-window" >>"$work/minimal.txt" 2>>"$work/program.err"
    done

    echo "bench: search, player, memory, disc" >&2
    "$build/bench/search/search_bench" --service "$url" --runs "$runs" >"$work/search.txt" \
        2>"$work/search.err"
    # The same search behind a network's round trip (50 and 150 ms), beside its floor.
    "$build/bench/search/latency_bench" --service "$url" --runs "$runs" >"$work/latency.txt" \
        2>"$work/latency.err"
    if [[ -n "$baseline" && -x "$baseline/latency_bench" ]]; then
        "$baseline/latency_bench" --service "$url" --runs "$runs" >"$work/before-latency.txt" \
            2>"$work/before-latency.err"
    fi
    # libdvdread writes its notices to stdout: keep only our lines.
    "$build/bench/player/player_bench" --service "$url" --runs "$runs" \
        --dvd "$build/test-media/DVD" 2>"$work/player.err" |
        grep -E '^[a-z_0-9]+ [0-9.]+ ' >"$work/player.txt"
    if [[ -n "$baseline" ]]; then
        "$baseline/player_bench" --service "$url" --runs "$runs" 2>"$work/before-player.err" |
            grep -E '^[a-z_0-9]+ [0-9.]+ ' >"$work/before-player.txt"
    fi

    echo "bench: drive search and feed parse" >&2
    local gbench=(--benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true
                  --benchmark_format=csv)
    "$build/bench/drives/drives_bench" "${gbench[@]}" >"$work/drives.csv" 2>/dev/null
    "$build/bench/http_xml/http_xml_bench" --benchmark_filter=Parse "${gbench[@]}" \
        >"$work/feed.csv" 2>/dev/null
    "$build/bench/feed-bridge/feed_bridge_bench" "${gbench[@]}" >"$work/bridge.csv" 2>/dev/null
}

if [[ "${1:-}" == --measure ]]; then
    work="$2"
    measure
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
# KEEP=DIR keeps the raw figures of every run.
[[ -z "${KEEP:-}" ]] || { mkdir -p "$KEEP" && cp "$work"/*.txt "$work"/*.csv "$KEEP"/ 2>/dev/null || true; }

# The figures.
start_mb=$(value "$work/start.txt" memory_start_mb)
minimal_mb=$(value "$work/minimal.txt" memory_start_mb)
start_processes=$(value "$work/start.txt" memory_start_processes | cut -d. -f1)
idle_processes=$(value "$work/player.txt" memory_idle_processes | cut -d. -f1)

rows=()
row() { # FIGURE PROGRAM FLOOR UNIT [BEFORE]
    local ratio before=""
    ratio=$(awk -v a="$2" -v b="$3" 'BEGIN { if (b + 0 > 0) printf "%.1fx", a / b; else print "-" }')
    [[ -z "$baseline" ]] || before="${5:--}${5:+ $4} | "
    rows+=("| $1 | $before$2 $4 | $3 $4 | $ratio |")
}
row "Start to first painted window (floor: minimal Qt Widgets window)" \
    "$(value "$work/start.txt" start_ms)" "$(value "$work/minimal.txt" start_ms)" ms \
    "$(value "$work/before-start.txt" start_ms)"
row "Keyword \"demo\" to drawn list of 20 with thumbnails, loopback (floor: the 21 fetches on one keep-alive libcurl connection)" \
    "$(value "$work/search.txt" search_ms)" "$(value "$work/search.txt" search_floor_ms)" ms
row "TCP connections opened by a fresh window's search (its pictures asked for at once, at most twenty connections to a host; floor: one keep-alive connection)" \
    "$(value "$work/search.txt" search_first_connections | cut -d. -f1)" 1 ""
row "TCP connections opened by each later search" \
    "$(value "$work/search.txt" search_later_connections | cut -d. -f1)" 0 ""
# Behind a round trip: the floors count round trips, connection set-up included as it happens.
for rtt in 50 150; do
    row "Keyword \"demo\" to drawn list at $rtt ms round trip, fresh window (floor: set-up and feed, then all 20 pictures at once on connections of their own: 4 round trips)" \
        "$(value "$work/latency.txt" "latency_${rtt}_search_ms")" \
        "$(value "$work/latency.txt" "latency_${rtt}_search_floor_ms")" ms \
        "$(value "$work/before-latency.txt" "latency_${rtt}_search_ms" 2>/dev/null)"
    row "\"Next result\" to drawn list at $rtt ms round trip, connections kept (floor: feed, then all 20 pictures at once: 2 round trips)" \
        "$(value "$work/latency.txt" "latency_${rtt}_next_ms")" \
        "$(value "$work/latency.txt" "latency_${rtt}_next_floor_ms")" ms \
        "$(value "$work/before-latency.txt" "latency_${rtt}_next_ms" 2>/dev/null)"
done
row "\"Player\" click to first video frame drawn (floor: libmpv alone, headless, same address)" \
    "$(value "$work/player.txt" player_click_ms)" "$(value "$work/player.txt" player_floor_ms)" ms
row "Memory (PSS, whole process tree: $start_processes processes) idle 4 s after start, web page loaded (floor: minimal window)" \
    "$start_mb" "$minimal_mb" MB "$(value "$work/before-start.txt" memory_start_mb)"
row "Memory ($idle_processes processes) idle on the search page with 20 results shown (floor: minimal window)" \
    "$(value "$work/player.txt" memory_idle_results_mb)" "$minimal_mb" MB \
    "$(value "$work/before-player.txt" memory_idle_results_mb)"
row "Memory peak while a video plays (floor: minimal window)" \
    "$(value "$work/player.txt" memory_playing_peak_mb)" "$minimal_mb" MB \
    "$(value "$work/before-player.txt" memory_playing_peak_mb)"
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

# Memory per process: one row per role found at any of the three moments, the program first.
moments=("$work/start.txt memory_start" "$work/player.txt memory_idle_results"
         "$work/player.txt memory_playing_peak")
roles=$(for moment in "${moments[@]}"; do
            read -r file prefix <<<"$moment"
            # Without BASELINE there is no before- file; that is no failure.
            { cat "$file" "$(dirname "$file")/before-$(basename "$file")" 2>/dev/null || true; } |
                awk -v p="$prefix" '$1 ~ "^" p "_.+_mb$" {
                r = substr($1, length(p) + 2); r = substr(r, 1, length(r) - 3)
                if (r != "within_tree") print r }'
        done | sort -u | awk '$1 == "program" { print; next } { rest = rest $1 "\n" }
                              END { printf "%s", rest }')
cell() { # FILE NAME: the figure, after the baseline's when there is one
    local after before=""
    after=$(value "$1" "$2")
    if [[ -n "$baseline" ]]; then
        before=$(value "$(dirname "$1")/before-$(basename "$1")" "$2")
        before="${before:--} → "
    fi
    echo "$before${after:--}"
}
process_rows=()
for role in $roles total within_tree; do
    line="| ${role//_/ } |"
    [[ "$role" != within_tree ]] || line="| total, counted within the tree |"
    for moment in "${moments[@]}"; do
        read -r file prefix <<<"$moment"
        name="${prefix}_${role}_mb"
        [[ "$role" != total ]] || name="${prefix}_mb"
        line+=" $(cell "$file" "$name") |"
    done
    process_rows+=("$line")
done

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
memory=$(awk '/^MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)
# The tables, for docs/performance.md and the README alike.
{
    echo "Made by \`scripts/bench.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC'): medians of $runs runs,"
    echo "each figure measured beside its floor in the same run."
    echo
    echo "Machine: \`$(uname -a)\`  "
    echo "CPU: $cpu, $(nproc) cores; memory: $memory."
    echo
    if [[ -n "$baseline" ]]; then
        echo "| Figure | Before | Program | Floor | Ratio |"
        echo "|---|---|---|---|---|"
    else
        echo "| Figure | Program | Floor | Ratio |"
        echo "|---|---|---|---|"
    fi
    printf '%s\n' "${rows[@]}"
    echo
    echo "Memory per process (PSS, MB${baseline:+, before → after}): the program and each Qt WebEngine"
    echo "helper (by its \`--type\`)."
    echo
    echo "| Process | Idle 4 s after start, web page loaded | Search page, 20 results shown | Peak while a video plays |"
    echo "|---|---|---|---|"
    printf '%s\n' "${process_rows[@]}"
} >"$work/tables.md"

{
    echo "# Performance"
    echo
    cat "$work/tables.md"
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
- Round trip: in process (`bench/search/LatencyBench.cpp`), the window of the search figure
  against a replay server that holds each answer for the round trip, and a new connection's first
  answer for two (its set-up: the kernel completes the handshake at once on loopback). A fresh
  window (a list drawn once without the network, so only the search is timed) searches, then
  turns to the next page. The floor is a bare libcurl client asking for the feed, then for all
  the page's pictures at once, each on a connection of its own. Before the pictures were asked
  for together (one after another on one connection), the same benchmark (2026-12-16, builds of
  0c39d7f and ae8366d side by side, offscreen, medians of 5) gave for a fresh window's search
  1165 ms at 50 ms (floor 215 ms, 5.4x) and 3381 ms at 150 ms (floor 611 ms, 5.5x), for the
  next page 1106 ms (floor 102 ms) and 3245 ms (floor 305 ms); after: 275 ms (1.3x), 777 ms
  (1.3x), 171 ms (1.7x) and 482 ms (1.6x). The next page takes one round trip more than its
  floor: ten connections to a host carry the twenty pictures in two rounds.
- Player, disc and memory: in process under Xvfb (`bench/player`), the main window built from
  every real component (`realServices()`, Qt WebEngine page included), so the memory is that of
  the whole program: PSS from `/proc/<pid>/smaps_rollup` summed over the process and all its
  descendants (the Qt WebEngine helpers). The first frame is the video widget's `frameDrawn`;
  the floor is libmpv with `vo=null`, `ao=null` until `MPV_EVENT_PLAYBACK_RESTART`, including
  `mpv_create`. The disc comes from a simulated drive holding the authored test DVD folder
  (`QUORLIN_SIMULATED_DVD`). The player has no sound device here (`ao=null`).
- Memory per process: the PSS of each process of the tree (its own `smaps_rollup`). The kernel
  divides a shared page among every process on the machine that maps it, so these figures drop
  while other programs using the same libraries (Qt, Qt WebEngine) run. "Total, counted within
  the tree" divides each resident page (`/proc/<pid>/pagemap`) only among the processes of the
  tree: what the program costs running alone, the same from run to run (it needs root to read
  page frames; otherwise it is the kernel's figure). "program" is
  the started `quorlin-player` for the idle figure and the benchmark process that holds the real
  window for the other two; a Qt WebEngine helper is named by its `--type` (a zygote started with
  `--no-zygote-sandbox` is "zygote unsandboxed"); a second helper of a type gets a number.
- Before: with `BASELINE=DIR`, an earlier build's `quorlin-player` and `player_bench` (and
  `latency_bench`, when DIR holds one) measured in the same run, interleaved with this build's
  runs.
- Drive search and feed parse: Google Benchmark (`bench/drives`, `bench/http_xml`).
- Feed bridge: Google Benchmark (`bench/feed-bridge`), the real `quorlin-feed-bridge` and the
  fake PeerTube instance of the tests as processes on loopback, each asked over one keep-alive
  libcurl connection; the difference of the two is what the bridge adds to a search (its one
  request to the instance, the JSON read and the feed written).

Where the start and the idle memory go:

- Loaded only when needed: the web page's module (`quorlin-webpage-engine.so`, Qt WebEngine)
  after the first paint; libmpv, with the some 160 libraries it pulls in (about 28 MB PSS), when
  the first player is made; the players themselves (an mpv core and an OpenGL video widget) when
  a video is first to be seen: the movie pane when the search page first shows, the disc player
  at its first open. Until then Qt paints the window without OpenGL (a window holding an OpenGL
  widget is composed through OpenGL; the first such widget makes the toolkit replace the
  window's native window, which the dock follows).
- What stays at idle in the program (kernel PSS, MB, this run): libQt6WebEngineCore 41.6 (the
  renderer's 75 MB are mostly its share of the same library, 57), the GL driver 31 (libLLVM 26.4,
  swrast 4.6) and Qt's own libraries about 15. The GL driver comes with the shared OpenGL context
  that Qt makes with the application object when `Qt::AA_ShareOpenGLContexts` is set before it:
  Qt WebEngine 6.4 reads that context when it starts and crashes without it (with the attribute
  set later, or not at all), although the page draws in software.
- Tried and not kept (2026-12-16, idle figure): `--single-process` (one process, 10 MB less, but
  the page's scripts would run inside the program, without the renderer's sandbox),
  `--enable-low-end-device-mode` and `--js-flags=--lite-mode` (2 MB less each).
EOF
} >"$root/docs/performance.md"

# The README's copy of the tables sits between two markers.
awk -v tables="$work/tables.md" '
    /<!-- bench:end -->/ { skip = 0 }
    !skip { print }
    /<!-- bench:begin -->/ { while ((getline line < tables) > 0) print line; skip = 1 }
' "$root/README.md" >"$work/README.md"
cp "$work/README.md" "$root/README.md"

sed -n '/^| Figure/,/^$/p; /^| Process/,/^$/p' "$work/tables.md"
echo "written: docs/performance.md, README.md"
