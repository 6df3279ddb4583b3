#!/bin/sh
# The core's folders are layers that include only downward: the number
# type and its texts (calc/number/) include nothing of the core above them,
# the designed pass (calc/) only those, except the controller's settings,
# which sit on top of the comparison, and nothing in calc/ includes the
# windows or the web edition.
#   sh tests/layers.sh [SOURCE_DIR]
cd "${1:-$(dirname "$0")/..}" || exit 2
status=0
check() {  # folder, the include prefixes it may use
    folder=$1
    shift
    for file in "$folder"/*.h "$folder"/*.cpp; do
        grep -o '#include "[^"]*"' "$file" | sed 's/#include "//; s/"$//' | while read -r included; do
            allowed=no
            for prefix in "$@"; do
                case $included in "$prefix"/*) [ "${included#"$prefix"/}" = "${included##*/}" ] && allowed=yes ;; esac
            done
            [ $allowed = yes ] || echo "$file includes $included, above its layer"
        done
    done
}
# The controller's settings (calc/controller_settings.*) read the comparison:
# they sit on top of it, in calc/ by name.
out=$(check calc/number calc/number; check calc calc/number calc; check calc/comparison calc/number calc calc/comparison)
out=$(echo "$out" | grep -v '^calc/controller_settings\.\(h\|cpp\) includes calc/comparison/')
if [ -n "$out" ]; then
    echo "$out"
    status=1
fi
exit $status
