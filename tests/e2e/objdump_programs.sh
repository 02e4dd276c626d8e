#!/usr/bin/env bash
# objdump reads the section headers of the player, quizpack and every quiz
# quizpack made, without a complaint: no symbol pointer into the resource data
# (antivirus heuristics read a malformed file as a tampered one).
# Usage: objdump_programs.sh OBJDUMP PROGRAM... FOLDER...
set -uo pipefail
objdump=$1
shift
failures=0
checked=0
for item in "$@"; do
  if [ -d "$item" ]; then files=("$item"/*.exe); else files=("$item"); fi
  for file in "${files[@]}"; do
    complaints=$("$objdump" -h "$file" 2>&1 >/dev/null)
    status=$?
    checked=$((checked + 1))
    if [ $status -ne 0 ] || [ -n "$complaints" ]; then
      echo "FAIL: objdump -h $file: $complaints"
      failures=$((failures + 1))
    fi
  done
done
[ $checked -ge 7 ] || { echo "FAIL: only $checked programs found"; exit 1; }
[ $failures -eq 0 ] && echo "objdump read all $checked programs" && exit 0
exit 1
