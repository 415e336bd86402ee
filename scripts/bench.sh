#!/usr/bin/env bash
# The performance report. Builds the program and its benchmarks, makes the media, then, inside a
# private X server (with-x.sh) and against the demo service on loopback, measures every figure
# beside its floor in the same run (medians of RUNS runs, default 7). Prints the tables and
# writes them, with the date and the machine, to docs/performance.md and the README.
#
#   scripts/bench.sh            BUILD_DIR=... to choose the build directory, RUNS=N the runs
#
# KEEP=DIR keeps the raw "name value unit" figures of every run there. ACTIVITY_RUNS=N the runs
# of the CPU, wake-up and memory-across-videos figures (default 1).
# BASELINE=DIR measures an earlier build beside this one in the same run and adds its figures
# as "before" to the start and memory rows: DIR holds that build's quorlin-player and
# player_bench (copied from its build directory, e.g. of the commit before a change). A
# latency_bench in DIR adds "before" to the round-trip rows.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-bench}"
runs="${RUNS:-7}"
# Runs of the activity figures, some 15 minutes each (a minute idle on each page).
activity_runs="${ACTIVITY_RUNS:-1}"
baseline="${BASELINE:-}"
targets=(quorlin-player quorlin-demo-service minimal-window start-to-paint search_bench
         player_bench drives_bench http_xml_bench feed_bridge_bench fake-peertube-instance
         quorlin-feed-bridge latency_bench page-floor page-mpv-floor playing-floor tree-activity
         tree-memory)
floors="$build/bench/memory-floor"
# Other programs measured beside this one when installed (not required): "name command".
peers=("Minitube minitube" "SMPlayer smplayer")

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

# As root Qt WebEngine runs without its sandbox and without zygotes; a user runs the program as
# themselves, the sandbox on. So when the bench runs as root, the program and the floors are
# also measured as the user nobody (each start with a home of its own), in files named user-*.
# setpriv execs the program itself, so the measured tree is rooted at the program.
user_mode=
[[ $EUID -ne 0 ]] || ! id nobody >/dev/null 2>&1 || user_mode=1

# A folder for one start, writable by whoever the start runs as.
run_folder() { # as: root or user
    local folder
    folder="$(mktemp -d "$work/run.XXXX")"
    [[ "$1" == root ]] || chown nobody: "$folder"
    echo "$folder"
}

# The command prefix of a start: as root, a fresh HOME only; as the user, also nobody's ids.
# The rest of the environment (the service's addresses, the trace) is passed on.
run_as() { # as HOME
    if [[ "$1" == root ]]; then
        echo /usr/bin/env HOME="$2"
    else
        echo /usr/bin/setpriv --reuid=nobody --regid=nogroup --clear-groups \
            /usr/bin/env -u XDG_RUNTIME_DIR HOME="$2" USER=nobody LOGNAME=nobody
    fi
}

# One start traced by start-to-paint: PROGRAM run as AS with HOME=FOLDER, measured SETTLE ms
# after its first paint (TRACE "-": after its start, for a program that writes no trace); its
# figures are added to FILE, its errors to ERRORS.
traced_start() { # SETTLE TRACE AS FOLDER PROGRAM FILE ERRORS
    # shellcheck disable=SC2046 # run_as answers words
    "$build/bench/program/start-to-paint" --settle "$1" "$2" $(run_as "$3" "$4") "$5" \
        >>"$6" 2>>"$7"
}

# One start of a program, from a fresh copy (no config.xml beside it and a lock of its own, the
# web page's module beside it, where the program looks first); its figures are added to FILE.
start_program() { # PROGRAM FILE [as]
    local copy as="${3:-root}"
    copy="$(run_folder "$as")"
    cp "$1" "$copy/"
    [[ ! -f "$(dirname "$1")/quorlin-webpage-engine.so" ]] ||
        cp "$(dirname "$1")/quorlin-webpage-engine.so" "$copy/"
    traced_start 4000 "$copy/trace" "$as" "$copy" "$copy/$(basename "$1")" "$2" "$work/program.err"
}

# One start of the program as installed copies start: no service named, its own feed bridge
# beside it (on the demo source, so that no network is asked); figures added to FILE.
start_with_own_bridge() { # PROGRAM FILE
    local copy
    copy="$(run_folder root)"
    cp "$1" "$(dirname "$1")/quorlin-feed-bridge" "$copy/"
    [[ ! -f "$(dirname "$1")/quorlin-webpage-engine.so" ]] ||
        cp "$(dirname "$1")/quorlin-webpage-engine.so" "$copy/"
    ln -s "$build/demo-library" "$copy/demo-library"
    (
        unset QUORLIN_FEED_ENDPOINT QUORLIN_WEB_ENDPOINT QUORLIN_MAKER_HOST
        export QUORLIN_SOURCE=demo
        traced_start 4000 "$copy/trace" root "$copy" "$copy/$(basename "$1")" "$2" \
            "$work/program.err"
    )
}

# One start of a floor program, traced like the program.
start_floor() { # PROGRAM FILE [as]
    local folder as="${3:-root}"
    folder="$(run_folder "$as")"
    traced_start 4000 "$folder/trace" "$as" "$folder" "$1" "$2" "$work/floor.err"
}

# One start of a peer, which writes no trace: measured 4.5 s after its start (the program's
# idle figure is 4 s after a first paint that comes some 0.2 s after its start). SMPlayer hands
# its command line to a copy already running: it gets settings of its own that start it afresh.
start_peer() { # COMMAND FILE [as]
    local folder as="${3:-root}" arguments=()
    folder="$(run_folder "$as")"
    if [[ "$1" == smplayer ]]; then
        printf '[instances]\nuse_single_instance=false\n' >"$folder/smplayer.ini"
        arguments=(-ini-path "$folder")
    fi
    # shellcheck disable=SC2046 # run_as answers words
    "$build/bench/program/start-to-paint" --settle 4500 - $(run_as "$as" "$folder") \
        "$(command -v "$1")" "${arguments[@]}" >>"$2" 2>>"$work/peer-$1.err"
}

# CPU time and wake-ups idle and playing, and memory across "Player" clicks: the real program
# driven as a user would (bench/program/activity.sh), in both render paths, beside the
# baseline and mpv playing the same address, against a demo service of its own whose clips are
# all one 426 x 240 H.264 clip of 100 s (a web video's rendition for the pane).
measure_activity() {
    local url pid
    "$build/tools/demo-service/quorlin-demo-service" --port 0 --library "$build/activity-library" \
        --log "$work/activity-demo.log" >"$work/activity-demo.out" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        grep -q "listening on" "$work/activity-demo.out" && break
        sleep 0.1
    done
    url="$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$work/activity-demo.out" | head -1)"
    [[ -n "$url" ]] || { echo "bench: the activity demo service did not start" >&2; exit 1; }
    (
        export QUORLIN_FEED_ENDPOINT="$url" QUORLIN_WEB_ENDPOINT="$url"
        export QUORLIN_MAKER_HOST="${url#http://}" TOOLS="$build/bench/program"
        export DEMO_LOG="$work/activity-demo.log"
        local activity="$root/bench/program/activity.sh" i
        for i in $(seq "$activity_runs"); do
            QUORLIN_MPV_RENDER=sw bash "$activity" program "$build/quorlin-player" \
                "$work/activity-sw.txt" idle playback videos 2>>"$work/activity.err"
            QUORLIN_MPV_RENDER=gl bash "$activity" program "$build/quorlin-player" \
                "$work/activity-gl.txt" playback 2>>"$work/activity.err"
            [[ -z "$baseline" ]] || bash "$activity" program "$baseline/quorlin-player" \
                "$work/before-activity.txt" idle playback videos 2>>"$work/activity.err"
            bash "$activity" mpv "$url$(cat "$work/activity-sw.txt.address")" \
                "$work/activity-mpv.txt" 2>>"$work/activity.err"
        done
    ) || echo "bench: the activity figures failed: $(tail -n 3 "$work/activity.err" | tr '\n' ' ')" >&2
    kill "$pid" 2>/dev/null || true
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

    echo "bench: start to first paint and idle memory, beside the floors, $runs runs each" >&2
    local i peer name command
    for i in $(seq "$runs"); do
        start_program "$build/quorlin-player" "$work/start.txt"
        [[ -z "$baseline" ]] || start_program "$baseline/quorlin-player" "$work/before-start.txt"
        start_with_own_bridge "$build/quorlin-player" "$work/own-bridge-start.txt"
        "$build/bench/program/start-to-paint" --settle 2000 "$work/minimal.trace" \
            "$build/bench/program/minimal-window" >>"$work/minimal.txt" 2>>"$work/program.err"
        start_floor "$floors/page-floor" "$work/page-floor.txt"
        start_floor "$floors/page-mpv-floor" "$work/page-mpv-floor.txt"
        for peer in "${peers[@]}"; do
            read -r name command <<<"$peer"
            ! command -v "$command" >/dev/null || start_peer "$command" "$work/peer-$name.txt" ||
                echo "bench: $name did not run: $(tail -n 2 "$work/peer-$command.err" | tr '\n' ' ')" >&2
        done
        [[ -n "$user_mode" ]] || continue
        start_program "$build/quorlin-player" "$work/user-start.txt" user
        start_floor "$floors/page-floor" "$work/user-page-floor.txt" user
        start_floor "$floors/page-mpv-floor" "$work/user-page-mpv-floor.txt" user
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
    # The playing floor plays the clip the "Player" click played (the first /v/ request).
    local clip
    clip="$(awk -F'\t' '$1 ~ "^/v/" { print $1; exit }' "$work/demo.log")"
    "$floors/playing-floor" --play "$url$clip" --runs "$runs" >"$work/playing-floor.txt" \
        2>"$work/playing-floor.err"
    if [[ -n "$user_mode" ]]; then
        local home
        home="$(run_folder user)"
        # shellcheck disable=SC2046
        $(run_as user "$home") "$build/bench/player/player_bench" --service "$url" \
            --runs "$runs" 2>"$work/user-player.err" |
            grep -E '^[a-z_0-9]+ [0-9.]+ ' >"$work/user-player.txt"
        home="$(run_folder user)"
        # shellcheck disable=SC2046
        $(run_as user "$home") "$floors/playing-floor" --play "$url$clip" --runs "$runs" \
            >"$work/user-playing-floor.txt" 2>"$work/user-playing-floor.err"
    fi

    echo "bench: drive search and feed parse" >&2
    local gbench=(--benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true
                  --benchmark_format=csv)
    "$build/bench/drives/drives_bench" "${gbench[@]}" >"$work/drives.csv" 2>/dev/null
    "$build/bench/http_xml/http_xml_bench" --benchmark_filter=Parse "${gbench[@]}" \
        >"$work/feed.csv" 2>/dev/null
    "$build/bench/feed-bridge/feed_bridge_bench" "${gbench[@]}" >"$work/bridge.csv" 2>/dev/null

    echo "bench: CPU and wake-ups idle and playing, memory across videos, $activity_runs run(s)" >&2
    measure_activity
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
# The activity figures' library: the demo library with every clip one 426 x 240 H.264 clip.
if [[ ! -s "$build/activity-library/.clip" ]]; then
    rm -rf "$build/activity-library"
    cp -r "$build/demo-library" "$build/activity-library"
    ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i testsrc2=size=426x240:rate=25 \
        -f lavfi -i sine=frequency=440 -t 100 -pix_fmt yuv420p -c:v libx264 -preset veryfast \
        -c:a aac -f matroska "$build/activity-library/.clip"
    for clip in "$build/activity-library"/clips/*; do cp "$build/activity-library/.clip" "$clip"; done
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The user's starts run in folders inside (and write their figures through start-to-paint).
chmod 711 "$work"
"$root/scripts/with-x.sh" "$0" --measure "$work"
# KEEP=DIR keeps the raw figures of every run.
[[ -z "${KEEP:-}" ]] || { mkdir -p "$KEEP" && cp "$work"/*.txt "$work"/*.csv "$KEEP"/ 2>/dev/null || true; }

# The figures.
minimal_mb=$(value "$work/minimal.txt" memory_start_mb)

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
row "Start to first painted window, with its own feed bridge (floor: minimal Qt Widgets window)" \
    "$(value "$work/own-bridge-start.txt" start_ms)" "$(value "$work/minimal.txt" start_ms)" ms \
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
    "$(value "$work/player.txt" player_click_ms)" "$(value "$work/player.txt" player_floor_ms)" ms \
    "$(value "$work/before-player.txt" player_click_ms)"
# Memory beside the floors the program's own dependencies set, as root and, when the bench ran
# as root, as an ordinary user (files user-*). The goals: idle within 1.15x of the page's floor,
# playing within 1.25x of the playing floor.
processes() { value "$1" "$2" | cut -d. -f1; }
memory_rows() { # FILE-PREFIX WHO
    local p="$1" who="$2" before_start="" before_results="" before_peak=""
    if [[ -z "$p" ]]; then
        before_start=$(value "$work/before-start.txt" memory_start_mb)
        before_results=$(value "$work/before-player.txt" memory_idle_results_mb)
        before_peak=$(value "$work/before-player.txt" memory_playing_peak_mb)
    fi
    row "Memory $who, idle 4 s after start, web page loaded (PSS, whole process tree: $(processes "$work/${p}start.txt" memory_start_processes) processes; floor: the maker's page alone in a Qt WebEngine view under the program's set-up, $(processes "$work/${p}page-floor.txt" memory_start_processes) processes; goal 1.15x)" \
        "$(value "$work/${p}start.txt" memory_start_mb)" \
        "$(value "$work/${p}page-floor.txt" memory_start_mb)" MB "$before_start"
    row "Memory $who, idle 4 s after start, counted within the tree (goal 1.15x)" \
        "$(value "$work/${p}start.txt" memory_start_within_tree_mb)" \
        "$(value "$work/${p}page-floor.txt" memory_start_within_tree_mb)" MB
    row "Memory $who, idle on the search page with 20 results shown ($(processes "$work/${p}player.txt" memory_idle_processes) processes; floor: the page floor with libmpv opened and one player core, playing nothing)" \
        "$(value "$work/${p}player.txt" memory_idle_results_mb)" \
        "$(value "$work/${p}page-mpv-floor.txt" memory_start_mb)" MB "$before_results"
    row "Memory $who, peak while a video plays on the search page with 20 results (floor: the page floor playing the same clip in the player's video widget, $(processes "$work/${p}playing-floor.txt" memory_playing_floor_processes) processes; goal 1.25x)" \
        "$(value "$work/${p}player.txt" memory_playing_peak_mb)" \
        "$(value "$work/${p}playing-floor.txt" memory_playing_floor_mb)" MB "$before_peak"
    # Unprivileged, a process cannot read page frames: its own figures are the kernel's.
    [[ -z "$p" ]] || return 0
    row "Memory $who, idle on the search page, counted within the tree" \
        "$(value "$work/${p}player.txt" memory_idle_results_within_tree_mb)" \
        "$(value "$work/${p}page-mpv-floor.txt" memory_start_within_tree_mb)" MB
    row "Memory $who, peak while a video plays, counted within the tree (goal 1.25x)" \
        "$(value "$work/${p}player.txt" memory_playing_peak_within_tree_mb)" \
        "$(value "$work/${p}playing-floor.txt" memory_playing_floor_within_tree_mb)" MB
}
if [[ $EUID -eq 0 ]]; then
    memory_rows "" "as root (web engine without its sandbox)"
    if [[ -n "$user_mode" ]]; then
        memory_rows user- "as the user nobody (sandbox on)"
    else
        rows+=("| Memory as an ordinary user: not measured, there is no user nobody | - | - | - |")
    fi
else
    memory_rows "" "as the user $(id -un) (sandbox on)"
fi
row "Memory idle 4 s after start: the page floor (in the Program column; floor: minimal Qt Widgets window)" \
    "$(value "$work/page-floor.txt" memory_start_mb)" "$minimal_mb" MB
for peer in "${peers[@]}"; do
    read -r name command <<<"$peer"
    if [[ -n "$(value "$work/peer-$name.txt" memory_start_within_tree_mb)" ]]; then
        row "Memory idle 4.5 s after start: $name $(dpkg-query -W -f '${Version}' "$command" 2>/dev/null || true), a peer (in the Program column; counted within the tree as the program's, $(processes "$work/peer-$name.txt" memory_start_processes) processes, fresh home and settings; floor: the page floor, within its tree)" \
            "$(value "$work/peer-$name.txt" memory_start_within_tree_mb)" \
            "$(value "$work/page-floor.txt" memory_start_within_tree_mb)" MB
    elif command -v "$command" >/dev/null; then
        rows+=("| Memory of $name, a peer: it did not run ($(tail -n 1 "$work/peer-$command.err" 2>/dev/null)) | - | - | - |")
    else
        rows+=("| Memory of $name, a peer: not installed, not measured | - | - | - |")
    fi
done
# CPU per minute of the whole process tree, beside mpv in the same run.
activity() { value "$work/activity-$1.txt" "$2"; }
for where in pane fullscreen; do
    mpv_flags="--vo=x11, a window of the pane's size, 270 x 198"
    goal=1.2x
    if [[ "$where" == fullscreen ]]; then
        mpv_flags="--vo=x11 --fs" goal=1.5x
    fi
    for render in sw gl; do
        render_name="mpv's software render"
        [[ "$render" == sw ]] || render_name="mpv's OpenGL render (llvmpipe)"
        row "Playing ${where/fullscreen/full screen (1280 x 800)}, CPU time of the process tree per minute, 426 x 240 H.264 at 25 fps, $render_name (the old build: OpenGL) (floor: mpv $mpv_flags, same address; goal $goal)" \
            "$(activity "$render" "playback_${where}_cpu_s_per_min")" \
            "$(activity mpv "mpv_${where}_cpu_s_per_min")" s \
            "$(value "$work/before-activity.txt" "playback_${where}_cpu_s_per_min")"
    done
    row "Playing ${where/fullscreen/full screen}, wake-ups of the tree's threads per second, software render (floor: mpv $mpv_flags)" \
        "$(activity sw "playback_${where}_wakeups_per_s")" \
        "$(activity mpv "mpv_${where}_wakeups_per_s")" /s \
        "$(value "$work/before-activity.txt" "playback_${where}_wakeups_per_s")"
done
for page in search dvd config; do
    page_name="${page/search/YouTube}" page_name="${page_name/dvd/DVD}" page_name="${page_name/config/Config}"
    row "Idle a minute on the $page_name page, 20 results shown$([[ $page != search ]] || echo ", after a click in the keyword box (its caret blinks for 10 s)"): CPU time per minute (goal at most 0.05 s)" \
        "$(activity sw "idle_${page}_cpu_s_per_min")" - s \
        "$(value "$work/before-activity.txt" "idle_${page}_cpu_s_per_min")"
    row "Idle a minute on the $page_name page: wake-ups per second (goal at most 5)" \
        "$(activity sw "idle_${page}_wakeups_per_s")" - /s \
        "$(value "$work/before-activity.txt" "idle_${page}_wakeups_per_s")"
done
row "Memory after 50 \"Player\" clicks in a row, counted within the tree (floor: after 2; goal 1.1x)" \
    "$(activity sw videos_50_mb)" "$(activity sw videos_2_mb)" MB \
    "$(value "$work/before-activity.txt" videos_50_mb)"
videos_curve() { # FILE: the figures after 1, 2, 5, ... videos
    local n line=""
    for n in 1 2 5 10 20 30 50; do line+="${line:+, }$n: $(value "$1" "videos_${n}_mb")"; done
    echo "$line"
}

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
    echo
    echo "Memory across \"Player\" clicks (MB counted within the tree, after so many videos):"
    echo "this build $(videos_curve "$work/activity-sw.txt")${baseline:+; before $(videos_curve "$work/before-activity.txt")}."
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
  (1.3x), 171 ms (1.7x) and 482 ms (1.6x). With ten connections to a host the next page took one
  round trip more than its floor (twenty pictures in two rounds); with twenty to a host they
  go in one.
- Player, disc and memory: in process under Xvfb (`bench/player`), the main window built from
  every real component (`realServices()`, Qt WebEngine page included), so the memory is that of
  the whole program (the idle figure 4 s after start is the real `quorlin-player`, started as
  for the start figure, its web page module beside the copy): PSS from `/proc/<pid>/smaps_rollup` summed over the process and all its
  descendants (the Qt WebEngine helpers). The first frame is the video widget's `frameDrawn`,
  sent at the paint that draws the file's first new picture as the render context reports it.
  Builds before 9408e3d sent it only once the observed `vo-configured` had arrived, which could be
  a frame later, so their "before" click figures include up to a frame of that lag (one run of
  three, this build with the old report beside it: 89.2 ms against 53.9 ms). The floor is libmpv with `vo=null`, `ao=null` until `MPV_EVENT_PLAYBACK_RESTART`, including
  `mpv_create`. The disc comes from a simulated drive holding the authored test DVD folder
  (`QUORLIN_SIMULATED_DVD`). The player has no sound device here (`ao=null`).
- Memory floors (`bench/memory-floor`), what the program's own dependencies cost doing no more
  than the program asks of them, each set up by the program's own code (`makeApplication`: the
  web engine's switches, its sandbox handling, shared GL contexts) in a window of the bar's size:
  the page floor shows the maker's page (`/licensing/license3.html` of the demo service) in a
  `QWebEngineView` at the page's height, on an off-the-record profile, drawn in software as the
  program's page is; the page-and-libmpv floor also opens libmpv and makes one player core as the
  program's players do (`MpvPlayer::create`), playing nothing; the playing floor plays the clip
  of the "Player" click in the player's own video widget (`MpvVideoWidget`) where the program's
  video pane sits, opened as often as player_bench clicks, sampled and its peak taken as there.
  The idle floors are started and measured as the program is (start-to-paint, 4 s after the
  first paint). The idle figure on the search page (a video pane with its player and the
  placeholder movie, the result list and its thumbnails) has the page-and-libmpv floor beside
  it, with no goal.
- As root and as a user: as root Qt WebEngine runs without its sandbox and without zygotes
  (two processes); a user runs the program as themselves, with the sandbox on (the zygotes, the
  init of their PID namespace and a renderer forked from them: five processes). Run as root,
  the bench measures the program and the floors both ways, the user's as `nobody` (`setpriv`,
  a fresh home for each start). Figures a process takes of itself as `nobody` (player_bench,
  the playing floor) cannot read page frames, so they are only the kernel's. The program and
  its floors run one after another, and the kernel's PSS of each moves with whatever else maps
  Qt WebEngine on the machine at that moment; the figures counted within the tree are the ones
  to hold against the goals.
- Peers: Minitube and SMPlayer, when installed, started with a fresh home and measured 4.5 s
  after their start (they write no trace; the program's figure is taken 4 s after a first paint
  that comes some 0.2 s after its start), as root, counted within their tree as the program is.
  SMPlayer hands its command line to a copy already running: it gets settings of its own
  (`-ini-path`, one instance off) so that it starts afresh. A line says when one is not
  installed, or that it did not run and its last error line; the bench goes on.
- Memory per process: the PSS of each process of the tree (its own `smaps_rollup`). The kernel
  divides a shared page among every process on the machine that maps it, so these figures drop
  while other programs using the same libraries (Qt, Qt WebEngine) run. "Total, counted within
  the tree" divides each resident page (`/proc/<pid>/pagemap`) only among the processes of the
  tree: what the program costs running alone, the same from run to run (it needs root to read
  page frames; otherwise it is the kernel's figure). "program" is
  the started `quorlin-player` for the idle figure and the benchmark process that holds the real
  window for the other two; a Qt WebEngine helper is named by its `--type` (a zygote started with
  `--no-zygote-sandbox` is "zygote unsandboxed", the sandboxed zygote's namespace init "zygote
  init"); a second helper of a type gets a number.
- Before: with `BASELINE=DIR`, an earlier build's `quorlin-player` and `player_bench` (and
  `latency_bench`, when DIR holds one) measured in the same run, interleaved with this build's
  runs.
- Drive search and feed parse: Google Benchmark (`bench/drives`, `bench/http_xml`).
- Feed bridge: Google Benchmark (`bench/feed-bridge`), the real `quorlin-feed-bridge` and the
  fake PeerTube instance of the tests as processes on loopback, each asked over one keep-alive
  libcurl connection; the difference of the two is what the bridge adds to a search (its one
  request to the instance, the JSON read and the feed written).
- Activity (`bench/program/activity.sh`): the real `quorlin-player`, a fresh copy as for the
  start figure, driven as a user would with xdotool at the places the end-to-end tests click
  (`tests/e2e/lib.sh`), against a demo service of its own whose clips are all one 426 x 240 H.264
  clip of 100 s at 25 fps made by ffmpeg (a web video's rendition for the pane). After a search
  for "demo" (20 results with thumbnails) it stays a minute on the DVD page, the Config page and
  the YouTube page, the last after a click in the keyword box, whose caret blinks for the first
  7 s of that minute (it stops 10 s after the last key or click). Then the second result's
  "Player": 3 s in, 30 s in the pane; F, 3 s, 30 s full screen on the 1280 x 800 screen. CPU time
  is `utime` + `stime` of every process of the tree (`/proc/<pid>/stat`, ended threads
  included), wake-ups the voluntary and involuntary context switches of every thread alive at the
  end (`bench/program/tree_activity.cpp`). The program runs with `QUORLIN_MPV_RENDER=sw` (what it
  chooses here: Xvfb's OpenGL is llvmpipe) and with `=gl`; the old build draws only through
  OpenGL. The floor is mpv 0.35.1 (`--no-config --vo=x11 --ao=null --keep-open=yes`) playing the
  address the program played, in a 270 x 198 window and with `--fs`, measured the same way.
  Memory across videos: the first result's "Player" clicked 50 times, 1 s after each click's
  request reached the service, the PSS counted within the tree read 1.5 s after videos 1, 2, 5,
  10, 20, 30 and 50 (`bench/program/tree_memory.cpp`). `ACTIVITY_RUNS=N` repeats it (default
  once, some 16 minutes).

Where the start and the idle memory go:

- Loaded only when needed: the web page's module (`quorlin-webpage-engine.so`, Qt WebEngine)
  after the first paint; libmpv, with the some 160 libraries it pulls in (about 28 MB PSS), when
  the first player is made; the players themselves (an mpv core and a video widget) when
  a video is first to be seen: the movie pane when the search page first shows, the disc player
  at its first open. Where OpenGL runs on the CPU (llvmpipe, as here) the video widgets draw with
  mpv's software render into images painted as any widget, and the window is never composed
  through OpenGL. Where it runs in hardware they draw through OpenGL, and the window is made for
  OpenGL from its start (a window holding an OpenGL widget is composed through OpenGL as a whole;
  the first such widget in a raster window makes the toolkit replace its native window, which
  the dock follows).
- Why the pane was dear: composed through OpenGL on the CPU, every repaint anywhere in the
  window (a video frame, the caret's blink) went through llvmpipe, whose worker threads (one a
  core) are woken for each: the old build's wake-ups in the rows above. Drawn in software, a
  frame costs mpv's scaling and a copy of the pane's pixels, as `--vo=x11` does.
- Memory across videos: each "Player" makes a new player core with some 20 threads. glibc gave
  new threads arenas of their own and kept them, fragments and all: in the pane's memory test
  (30 H.264 240p videos in a row, anonymous memory) 85 → 138 MB without anything, 69 → 89 MB with
  `malloc_trim(0)` where a core is released, 66.6 → 66.9 MB with one arena for the process
  (`M_ARENA_MAX` 1) and the trim: what the program does. Keeping one core across clicks was not
  needed for that.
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
