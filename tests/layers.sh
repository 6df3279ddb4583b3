#!/bin/sh
# The core's folders are layers that include only downward, each from its
# own folder and those below it, with no exception:
#   calc/number      the extended type and its number texts
#   calc             the designed calculator's model and pass
#   calc/motor       the connections and the torque model
#   calc/plan        the drive plan: its inputs, entries and verdicts
#   calc/views       what the comparison shows: table, charts, hints
#   calc/setup       setups kept in links and files
#   calc/controller  the controller's settings
# and nothing in calc/ includes the windows or the web edition.
#   sh tests/layers.sh [SOURCE_DIR]
cd "${1:-$(dirname "$0")/..}" || exit 2
layers="calc/number calc calc/motor calc/plan calc/views calc/setup calc/controller"
out=$(
    below=""
    for folder in $layers; do
        below="$below $folder"
        found=no
        for file in "$folder"/*.h "$folder"/*.cpp; do
            [ -e "$file" ] || continue
            found=yes
            grep -o '#include "[^"]*"' "$file" | sed 's/#include "//; s/"$//' | while read -r included; do
                allowed=no
                for prefix in $below; do
                    case $included in "$prefix"/*) [ "${included#"$prefix"/}" = "${included##*/}" ] && allowed=yes ;; esac
                done
                [ $allowed = yes ] || echo "$file includes $included, above its layer"
            done
        done
        [ $found = yes ] || echo "$folder holds no sources"
    done
    # Every folder of the core is one of the layers.
    for folder in calc/*/; do
        folder=${folder%/}
        case " $layers " in *" $folder "*) ;; *) echo "$folder is no layer of tests/layers.sh" ;; esac
    done
)
if [ -n "$out" ]; then
    echo "$out"
    exit 1
fi
