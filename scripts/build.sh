#!/usr/bin/env bash
# Configures and builds one preset (release by default). CI turns warnings into errors.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
extra=()
if [ "${CI:-}" = "true" ]; then
  extra+=(-DGLASSFUL_WERROR=ON)
fi
cmake --preset "$preset" "${extra[@]}" > /dev/null
cmake --build --preset "$preset" --parallel
