#!/usr/bin/env bash
# Builds the browser page and serves it at http://localhost:${PORT:-8080}/ with Python's stock
# web server (any static server will do: the page is plain files).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-build.sh
echo "Quillmoor: open http://localhost:${PORT:-8080}/ (Ctrl+C stops the server)"
exec python3 -m http.server "${PORT:-8080}" --bind "${BIND:-127.0.0.1}" --directory build/web/site
