#!/usr/bin/env bash
# Makes the tests' one server account afresh, in a folder that every test server starts from a copy of. It runs once
# before a whole test run, with the Linux server: under Wine each program started costs seconds, and minutes when
# every core is busy.
#
#   make_account.sh SERVER FOLDER EMAIL NAME PASSWORD
set -euo pipefail
rm -rf "$2"
"$1" user add --data "$2" --email "$3" --name "$4" <<<"$5" >/dev/null
