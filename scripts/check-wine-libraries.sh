#!/usr/bin/env bash
# Checks, before any Wine test runs, the host libraries that Wine loads only
# when a program needs them: without the GL loader of its own word size, Wine's
# video renderer crashes while it makes its Direct3D device, deep inside a test.
# Prints one line naming the missing package and fails.
set -uo pipefail
status=0
need() {
  local file=$1 package=$2 what=$3
  if [ ! -e "$file" ]; then
    echo "check: the $what GL loader $file is missing: install the Debian package $package (scripts/setup.sh does)" >&2
    status=1
  fi
}
need /usr/lib/i386-linux-gnu/libGL.so.1 libgl1:i386 32-bit
need /usr/lib/x86_64-linux-gnu/libGL.so.1 libgl1 64-bit
exit $status
