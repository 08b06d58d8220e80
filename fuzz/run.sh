#!/bin/sh
# Runs one fuzz target for a chosen time on its committed seed corpus:
#
#     fuzz/run.sh TARGET SECONDS        e.g.  fuzz/run.sh fuzz_ring_buffer 60
#
# TARGET is fuzz_program_message, fuzz_transport_reply, fuzz_instrument_file, fuzz_ring_buffer or
# fuzz_formatted_io.
# The fuzz preset (clang, libFuzzer, ASan + UBSan) is configured and the target built first.
# Inputs found on the way are kept in build/fuzz/corpus/TARGET; a crash, hang, leak or UB report
# stops the run with a non-zero exit and leaves the input in build/fuzz/findings/.
set -eu
if [ $# -ne 2 ]; then
  echo "usage: $0 TARGET SECONDS" >&2
  exit 2
fi
target=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QRG_FUZZ_BUILD:-$root/build/fuzz}

if [ -z "${QRG_FUZZ_NO_BUILD:-}" ]; then
  cd "$root"
  [ -f "$build/CMakeCache.txt" ] || cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz --target "$target"
fi

mkdir -p "$build/corpus/$target" "$build/findings"
exec "$build/bin/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -print_final_stats=1 \
  -artifact_prefix="$build/findings/$target-" "$build/corpus/$target" "$root/fuzz/corpus/$target"
