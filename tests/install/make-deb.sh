# Sourced by the package tests: builds the .deb of a configured and built tree into $scratch/out and sets
# `deb` to it. Needs fail(), $build, $cpack and $scratch.
[[ -f $build/CPackConfig.cmake ]] || fail "$build/CPackConfig.cmake is missing; configure the project first"
[[ -x $build/velantro ]] || fail "$build/velantro is missing; build the velantro target first"
"$cpack" -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack could not build the package"; }
shopt -s nullglob
debs=("$scratch"/out/*.deb)
[[ ${#debs[@]} -eq 1 ]] || fail "expected one .deb from cpack, found ${#debs[@]}"
deb=${debs[0]}
