#!/usr/bin/env bash
# Runs every benchmark of a build tree and prints one table of the figures next to their targets.
set -euo pipefail
build=${1:-build/release}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
for b in bench_model bench_controls bench_ui bench_print; do
  [[ -x "$build/benchmarks/$b" ]] || { echo "missing $build/benchmarks/$b (run make build)" >&2; exit 1; }
  echo "running $b ..." >&2
  (cd "$build/benchmarks" && "./$b" --benchmark_min_time=0.3 --benchmark_format=json \
     --benchmark_out="$out/$b.json" --benchmark_out_format=json >/dev/null 2>"$out/$b.err") \
    || { cat "$out/$b.err" >&2; exit 1; }
done

# value FILE BENCHMARK FIELD: a field of the first run of a benchmark whose name starts with BENCHMARK.
value() {
  awk -v want="$2" -v field="$3" '
    /"name":/ { gsub(/[",]/, "", $2); name = $2; next }
    index(name, want) == 1 && $1 == "\"" field "\":" { gsub(/[",]/, "", $2); print $2; exit }
  ' "$out/$1.json"
}
ms() { awk -v v="$1" -v u="$2" 'BEGIN { f = (u == "ns") ? 1e-6 : (u == "us") ? 1e-3 : (u == "s") ? 1e3 : 1; printf "%.4g", v * f }'; }
timed() { ms "$(value "$1" "$2" real_time)" "$(value "$1" "$2" time_unit)"; }

printf '\n%-52s %14s %14s\n' "Figure" "Measured" "Target"
printf '%-52s %14s %14s\n' "----------------------------------------------------" "--------------" "--------------"
row() { printf '%-52s %14s %14s\n' "$1" "$2" "$3"; }
# The start-up and first-print figures on both platforms: they differ.
for platform in offscreen xcb; do
  su() { value bench_ui "BM_StartUp/$platform" "$1"; }
  row "Main window first paint / plain form ($platform)" "$(printf '%.2fx' "$(su form_time_ratio)")" "<= 1.15x"
  row "Splash on screen / bare window ($platform)" "$(printf '%.2fx' "$(su splash_ratio)")" "<= 1.05x"
  row "  Qt alone, the same splash window / bare ($platform)" "$(printf '%.2fx' "$(su splash_floor_ratio)")" "(floor)"
  row "Peak memory to 1 s after / plain form ($platform)" "$(printf '%.2fx' "$(su form_memory_ratio)")" "<= 1.2x"
  row "Peak memory to 1 s after / bare Qt ($platform)" "$(printf '%.2fx' "$(su memory_ratio)")" "<= 1.5x"
  row "First Print, extra over a later ($platform)" \
    "$(printf '%.1f ms' "$(value bench_ui "BM_FirstPrint/$platform" extra_ms)")" "<= 15 ms"
done
row "Spin click to repainted pie (median)" "$(printf '%.3f ms' "$(awk -v v="$(value bench_ui BM_SpinClick median_us)" 'BEGIN{print v/1000}')")" "<= 1 ms"
row "Pie paint, five sectors at 525 x 525" "$(timed bench_controls BM_PieMainChartPaint525) ms" "<= 1 ms"
row "Model: UpdateFactor per call" "$(awk -v v="$(timed bench_model BM_UpdateFactor)" 'BEGIN{printf "%.0f ns", v*1e6}')" "<= 100 ns"
row "Model: sweep of all 5.3 million cases" "$(timed bench_model BM_FullSweep) ms" "< 1000 ms"
row "Both documents to PDF, 100 comment lines" "$(timed bench_print BM_BothDocuments) ms" "<= 250 ms"
