#!/usr/bin/env bash
# Builds the programs the end-to-end scenarios run (the player with its web page module, the
# demo service, the feed bridge) once more, with AddressSanitizer and UBSan, into a folder of
# their own. Usage: build-sanitized.sh SOURCE FOLDER FEED_ENDPOINT WEB_ENDPOINT MAKER_HOST
set -euo pipefail
source_dir="$1" folder="$2"
# The endpoints are the test build's own, so that both builds run the scenarios alike.
BUILD_DIR="$folder" bash "$source_dir/scripts/build.sh" -DCMAKE_BUILD_TYPE= \
    -DQUORLIN_SANITIZE=ON -DQUORLIN_BUILD_TESTS=OFF -DQUORLIN_BUILD_BENCH=OFF -DQUORLIN_FUZZ=OFF \
    -DQUORLIN_FEED_ENDPOINT="$3" -DQUORLIN_WEB_ENDPOINT="$4" -DQUORLIN_MAKER_HOST="$5" \
    -- quorlin-player quorlin_webpage_engine quorlin-demo-service quorlin-feed-bridge
