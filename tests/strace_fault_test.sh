#!/usr/bin/env bash
# The real binary's save, with strace's fault injection failing each system call of the
# progression file's save in turn (and a full disk at its write): the old save must stay
# byte for byte, no temporary file may stay, and the failure is logged with its reason.
# Usage: strace_fault_test.sh GAME_BINARY CONTENT_DIR
set -euo pipefail
game=$1
content=$2
if ! command -v strace >/dev/null || ! strace -f -qq -o /dev/null true 2>/dev/null; then
  echo "strace missing or not allowed to trace here: skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
file=$data/gameProgressionData.json
# The leak checker of a sanitizer build cannot run under a tracer; the suite checks leaks elsewhere.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
run() { "$game" --headless --time-url '' --content "$content" --data-dir "$data" --frames 2 "$@"; }

run --set magnifierAmount=41 >"$work/first.log" 2>&1
grep -q '"magnifierAmount": 41' "$file"
cp "$file" "$work/before.json"

# syscall, which call of it on the two paths (the load's open and close come first), errno, the logged step
cases=(
  "openat 2 EACCES Cannot create"
  "openat 2 EROFS Cannot create"
  "write 1 EIO Cannot write"
  "write 1 ENOSPC Cannot write"
  "fsync 1 EIO Cannot flush"
  "close 2 EIO Cannot close"
  "rename 1 EIO Cannot move into place"
  "rename 1 ENOSPC Cannot move into place"
)
failed=0
for c in "${cases[@]}"; do
  read -r sys nth err step <<<"$c"
  step=${c#* * * }
  strace -f -qq -o "$work/trace.txt" -P "$file" -P "$file.tmp" -e trace=openat,write,fsync,close,rename,unlink \
    -e inject="$sys:error=$err:when=$nth" "$game" --headless --time-url '' --content "$content" --data-dir "$data" \
    --frames 2 --set magnifierAmount=42 >"$work/run.log" 2>&1 || { echo "FAIL $c: the game exited with an error"; failed=1; continue; }
  if ! grep -q "INJECTED" "$work/trace.txt"; then echo "FAIL $c: nothing was injected"; failed=1; continue; fi
  if ! cmp -s "$work/before.json" "$file"; then echo "FAIL $c: the old save changed"; failed=1; fi
  if [ -e "$file.tmp" ]; then echo "FAIL $c: the temporary file stayed"; failed=1; fi
  if ! grep -q "$step \"$file.tmp\": " "$work/run.log"; then echo "FAIL $c: no error line \"$step\""; failed=1; fi
  echo "ok   $c"
done
# Without a fault the same run saves the new record.
run --set magnifierAmount=42 >"$work/last.log" 2>&1
grep -q '"magnifierAmount": 42' "$file" || { echo "FAIL: the save without a fault did not land"; failed=1; }
exit $failed
