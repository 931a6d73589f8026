#!/usr/bin/env bash
# Renders the program icon's SVG into the fixed-size PNGs of the hicolor theme. The PNGs are committed, so
# this runs only after resources/icons/velantro.svg changes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
svg=$root/resources/icons/velantro.svg
id=org.velantro.Velantro
command -v convert >/dev/null || { echo "render-icons: ImageMagick's convert is missing (package imagemagick)" >&2; exit 1; }
for size in 16 32 48 64 128 256; do
  dir=$root/packaging/icons/hicolor/${size}x${size}/apps
  mkdir -p "$dir"
  # Rasterise at the target size rather than scaling a large raster, so thin strokes stay crisp.
  density=$(( 96 * size / 256 ))
  [[ $density -lt 1 ]] && density=1
  convert -background none -density "$density" "$svg" -resize "${size}x${size}!" \
    -define png:exclude-chunks=date,time -strip "PNG32:$dir/$id.png"
done
