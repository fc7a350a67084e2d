#!/usr/bin/env bash
# Draws the program's icon (32 x 32) and splash picture (320 x 167), both
# 8 bits per pixel with a 256-entry colour table, into resources/. The
# results are committed, so a build needs no ImageMagick.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$(repo_root)"

ensure_packages imagemagick fonts-dejavu-core
# Another "convert" may come first on PATH; this is ImageMagick's.
convert=/usr/bin/convert
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
plain=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

# The gradient gives the picture more than 256 colours, so the quantised
# palette has all 256 entries.
"$convert" -size 320x167 gradient:'#0b1f4a'-'#1f7a8c' \
    -gravity north \
    -font "$bold" -fill white -pointsize 46 -annotate +0+28 'Quorvex' \
    -fill '#ffd166' -pointsize 24 -annotate +0+88 'for MASM 32' \
    -font "$plain" -fill '#cfe8ef' -pointsize 11 -annotate +0+134 'Class skeletons for OBJECTS.INC' \
    +dither -colors 256 -type Palette -compress None BMP3:resources/abitmap.bmp

# An 8-bpp icon needs more than 16 colours and no alpha channel.
"$convert" -size 32x32 gradient:'#1f7a8c'-'#0b1f4a' \
    -fill none -stroke '#0b1f4a' -draw 'rectangle 0,0 31,31' -stroke none \
    -gravity center -font "$bold" -fill white -pointsize 22 -annotate +0-3 'Q' \
    -gravity south -fill '#ffd166' -pointsize 9 -annotate +0+1 '32' \
    -alpha off +dither -colors 256 -type Palette resources/quorvex.ico

echo "Wrote resources/abitmap.bmp and resources/quorvex.ico"
