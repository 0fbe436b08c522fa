#!/usr/bin/env bash
# Installs what is missing, builds the browser build into build-web/ and serves it on
# 127.0.0.1. Usage: scripts/web.sh [--port N] [--build-only]
set -euo pipefail
cd "$(dirname "$0")/.."

port=8000
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) [ $# -ge 2 ] || { echo "web.sh: --port wants a number" >&2; exit 2; }; port="$2"; shift 2 ;;
    --port=*) port="${1#--port=}"; shift ;;
    --build-only) serve=0; shift ;;
    -h|--help) echo "usage: scripts/web.sh [--port N] [--build-only]"; exit 0 ;;
    *) echo "web.sh: unknown argument '$1' (usage: scripts/web.sh [--port N] [--build-only])" >&2; exit 2 ;;
  esac
done
case "$port" in
  ''|*[!0-9]*) echo "web.sh: --port wants a number, not '$port'" >&2; exit 2 ;;
esac

scripts/setup.sh web
source scripts/emscripten-env.sh

# RIDDLE_WERROR=ON (as scripts/test.sh sets it) builds the product code with warnings as errors.
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DRIDDLE_WERROR="${RIDDLE_WERROR:-OFF}" >/dev/null
cmake --build build-web -j"$(nproc)"
[ "$serve" -eq 1 ] || exit 0
exec /usr/bin/python3 scripts/serve_web.py --port "$port" build-web/web
