#!/bin/sh
# Makes the program's icons from ui/icons/dravolin.svg: the 128 x 128 PNG
# (desktop), the same pixels raw as RGBA (the window, without an image
# decoder) and the Windows .ico. Writes into ui/icons, or into the folder
# given. Needs Debian's librsvg2-bin and imagemagick.
set -eu
cd "$(dirname "$0")/.."
out=${1:-ui/icons}
mkdir -p "$out"
convert=/usr/bin/convert  # ImageMagick's, whatever else is on the PATH
rsvg-convert -w 128 -h 128 ui/icons/dravolin.svg -o "$out/dravolin.png"
"$convert" "$out/dravolin.png" -depth 8 "rgba:$out/dravolin.rgba"
"$convert" "$out/dravolin.png" "ico:$out/dravolin.ico"
