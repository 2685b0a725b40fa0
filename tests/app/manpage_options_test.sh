#!/usr/bin/env bash
# The manual page's OPTIONS name exactly the options `qorvand --help` lists:
# an option added to one and not the other fails here. The page must also
# format without a warning.
#
#   manpage_options_test.sh GAME MANPAGE
set -eu
game=$1
page=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# --help: each option starts a line after two spaces.
"$game" --help | grep -oE '^  -[-a-z0-9]+' | tr -d ' ' | sort -u >"$work/help"
# The page: the first word of each tagged paragraph of the OPTIONS section.
awk '/^\.SH /{in_options = ($2 == "OPTIONS")} in_options && tagged {print $2} {tagged = ($0 == ".TP")}' "$page" |
    sed 's/\\//g' | sort -u >"$work/page"
[ -s "$work/help" ] || { echo "--help lists no option"; exit 1; }
if ! diff -u --label "qorvand --help" --label "$(basename "$page")" "$work/help" "$work/page"; then
    echo "the manual page and --help list different options (- only in --help, + only in the page)"
    exit 1
fi
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l --warnings -Tutf8 "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "$warnings"; exit 1; }
echo "$(wc -l <"$work/help") options in both"
