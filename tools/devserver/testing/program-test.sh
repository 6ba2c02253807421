#!/usr/bin/env bash
# Starts the devserver program on ephemeral loopback ports with a script, waits (bounded) for the
# app configuration it writes once it listens, checks it, and stops the program with SIGTERM.
# Usage: program-test.sh DEVSERVER SCRIPT
set -euo pipefail
program="$1"
script="$2"
dir="$(mktemp -d "${TMPDIR:-/tmp}/devserver-test.XXXXXX")"
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -TERM "$pid"; wait "$pid" || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT

"$program" --script "$script" --game-port 0 --https-port 0 --ca-out "$dir/ca.pem" --app-config "$dir/app.json" \
  2>"$dir/log" &
pid=$!
for _ in $(seq 1 200); do
  [ -s "$dir/app.json" ] && break
  if ! kill -0 "$pid" 2>/dev/null; then cat "$dir/log"; echo "devserver ended early"; exit 1; fi
  sleep 0.05
done
[ -s "$dir/app.json" ] || { cat "$dir/log"; echo "devserver wrote no configuration"; exit 1; }
grep -q '"platformBase": "https://localhost:[0-9]*"' "$dir/app.json"
grep -q '"gameServerAddress": "127.0.0.1"' "$dir/app.json"
grep -q '"voucherBase": "https://localhost:[0-9]*/voucher"' "$dir/app.json"
grep -q "\"extraCaFile\": \"$dir/ca.pem\"" "$dir/app.json"
grep -q '"gameServerTls": false' "$dir/app.json"
grep -q "BEGIN CERTIFICATE" "$dir/ca.pem"
kill -TERM "$pid"
wait "$pid"
pid=""
grep -q "devserver: stopping" "$dir/log"
