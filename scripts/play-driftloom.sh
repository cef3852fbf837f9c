#!/usr/bin/env bash
# Installs what is missing, builds, and starts driftloom, the single-game build of DriftLoom.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
exec build/album/driftloom "$@"
