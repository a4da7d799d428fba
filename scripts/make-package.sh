#!/usr/bin/env bash
# Builds the release game and its Debian package: build/release/quillmoor_<version>_<arch>.deb.
#   scripts/make-package.sh            (JOBS=N: build jobs, default 4)
# Install it with `sudo apt-get install ./build/release/quillmoor_*.deb` (apt fetches the
# libraries it names); remove it with `sudo apt-get remove quillmoor`.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release > /dev/null
cmake --build --preset release --target quillmoor -j "${JOBS:-4}"
cd build/release
cpack -G DEB
ls -1 "$PWD"/quillmoor_*.deb
