#!/usr/bin/env bash
# The program's own command line, as a shell sees it: what each of --help, --version and an
# unknown flag prints, on which stream, and the exit status.
# Usage: command_line.sh SNIPER VERSION
set -u
sniper=$1
version=$2
failed=0
errfile=$(mktemp)
trap 'rm -f "$errfile"' EXIT
# args | expected status | stream that carries the text | text it must contain
while IFS='|' read -r args status stream text; do
  out=$("$sniper" $args 2>"$errfile")
  got=$?
  err=$(cat "$errfile")
  [ "$stream" = out ] && said=$out || said=$err
  if [ "$got" != "$status" ] || [[ "$said" != *"$text"* ]]; then
    echo "FAIL: sniper $args: status $got (want $status), std$stream does not hold '$text'"
    echo "  stdout: $out"
    echo "  stderr: $err"
    failed=1
  fi
done <<TABLE
--help|0|out|--version
--help|0|out|--data-dir DIR
--version|0|out|sniper $version
--no-such-flag|2|err|unknown option --no-such-flag
--no-such-flag|2|err|--help
TABLE
exit $failed
