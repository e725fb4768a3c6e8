#!/usr/bin/env bash
# Makes tests/fixtures/render/other-tools/ with free-tex-packer-core (sprite sheet) and msdf-bmfont-xml
# (BMFont text file). The npm packages go into a temporary folder, never into the repository.
# msdf-bmfont-xml 2.7 needs the packer library's 2.5 interface, hence the pinned maxrects-packer.
# Usage: tools/render-fixtures/make-fixtures.sh [--help]
set -euo pipefail
if [ "${1:-}" = "--help" ]; then
  sed -n 2,4p "$0" | sed 's/^# //'
  exit 0
fi
if [ $# -gt 0 ]; then
  echo "make-fixtures.sh: unknown argument: $1 (see --help)" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$root/tests/fixtures/render/other-tools"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm init -y >/dev/null && npm install --no-audit --no-fund --silent \
  free-tex-packer-core@0.3.9 msdf-bmfont-xml@2.7.0 maxrects-packer@2.5.0 >/dev/null)
node "$here/make-fixtures.mjs" "$work/node_modules" "$out" "$font"
