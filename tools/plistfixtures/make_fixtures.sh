#!/usr/bin/env bash
# Writes the property lists in tests/fixtures/plist with three other tools, so our reader is checked against files
# it did not write: Python's plistlib, the npm package `plist`, and CMake's bundle Info.plist template.
set -euo pipefail

NPM_PLIST_VERSION=5.2.2
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$here/../../tests/fixtures/plist"

usage() {
    cat <<USAGE
usage: tools/plistfixtures/make_fixtures.sh [--out FOLDER]

Regenerates python.plist, python-utf16.plist, npm.plist and cmake-bundle-info.plist (default folder:
tests/fixtures/plist). Needs /usr/bin/python3, node with npm (plist@$NPM_PLIST_VERSION is installed into a
temporary folder and removed afterwards) and cmake. Every file is read back with plistlib as a check.
USAGE
}

while [[ $# -gt 0 ]]; do
    case "$1" in
    --help | -h) usage; exit 0 ;;
    --out) [[ $# -ge 2 ]] || { usage >&2; exit 2; }; out="$2"; shift 2 ;;
    *) echo "make_fixtures.sh: unknown argument: $1" >&2; usage >&2; exit 2 ;;
    esac
done
mkdir -p "$out"

/usr/bin/python3 "$here/python_fixture.py" "$out"

npm_folder="$(mktemp -d)"
trap 'rm -rf "$npm_folder"' EXIT
npm install --prefix "$npm_folder" --no-audit --no-fund --silent "plist@$NPM_PLIST_VERSION" >/dev/null
NODE_PATH="$npm_folder/node_modules" node "$here/npm_fixture.js" >"$out/npm.plist"

cmake -DOUT="$out/cmake-bundle-info.plist" -P "$here/cmake_fixture.cmake"

for file in python.plist python-utf16.plist npm.plist cmake-bundle-info.plist; do
    /usr/bin/python3 -c 'import plistlib, sys; plistlib.load(open(sys.argv[1], "rb"))' "$out/$file"
done
echo "wrote $(cd "$out" && pwd)"
