#!/usr/bin/env bash
# Checks every #include of the program against the layers of docs/ARCHITECTURE.md:
#   store    includes store only;
#   services includes services and store;
#   a feature includes services, store, itself, and another feature's core headers, never a
#            window header (one its folder's CMakeLists.txt gives to ravnobor_ui);
#   only shell includes shell.
# Prints each break as "file:line: rule" and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# The window headers: the .h files of each folder's target_sources(ravnobor_ui ...) block.
windows=$(awk '
    FNR == 1 { folder = FILENAME; sub(/^src\//, "", folder); sub(/\/CMakeLists.txt$/, "", folder) }
    /target_sources\(ravnobor_ui/ { ui = 1 }
    ui { for (i = 1; i <= NF; ++i) if ($i ~ /\.h\)?$/) { h = $i; sub(/\)$/, "", h); print folder "/" h } }
    ui && /\)/ { ui = 0 }' src/*/CMakeLists.txt)

grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/' src |
    awk -v windows="$windows" '
    BEGIN { n = split(windows, list, "\n"); for (i = 1; i <= n; ++i) window[list[i]] = 1 }
    {
        split($0, parts, ":"); file = parts[1]; line = parts[2]
        split(file, path, "/"); from = path[2]
        match($0, /"[^"]*"/); to = substr($0, RSTART + 1, RLENGTH - 2)
        split(to, target, "/"); layer = target[1]
        rule = ""
        if (from == "store") {
            if (layer != "store") rule = "store includes nothing of the program but store"
        } else if (from == "services") {
            if (layer != "store" && layer != "services") rule = "services includes store only"
        } else if (from != "shell") {
            if (layer == "shell") rule = "only shell includes shell"
            else if (layer != "store" && layer != "services" && layer != from && (to in window))
                rule = "a feature includes another feature'\''s core headers only, never its window header " to
        }
        if (rule != "") { print file ":" line ": " rule; broken = 1 }
    }
    END { exit broken }'
