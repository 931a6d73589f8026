#!/usr/bin/env bash
# Makes the README's pictures from the real program: the end-to-end test drives the built binary in Xvfb
# and prints through a private print server; its screenshot of the scored case and the report it printed
# become docs/main-window.png and docs/report-page1.png. Needs root (the private print server).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
make build >/dev/null
(cd "$build" && ctest -R e2e_real_binary --output-on-failure >/dev/null)
shots="$build/tests/e2e/shots"
mkdir -p docs
# Xvfb has no window manager, so the window sits at the top left at its designed size.
convert "$shots/scored.png" -crop 889x682+0+0 +repage -resize 70% -strip -colors 96 PNG8:docs/main-window.png
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$shots/report.pdf" docs/report-page1
ls -l docs/main-window.png docs/report-page1.png
