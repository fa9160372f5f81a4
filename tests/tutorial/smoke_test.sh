#!/bin/sh
# Starts Tavorin under Wine in English and in Chinese, turns pages with keys, and checks the
# screen for what those pages must show: the English title banner, and Chinese glyphs drawn
# from the glyph sheets in the colours of the page's heading and text.
# Usage: smoke_test.sh WINE_RUN TAVORIN_EXE DRIVER_EXE OUT_DIR   (exit 77: skipped)
set -eu
WINE=$1 TAVORIN=$2 DRIVER=$3 OUT=$4
if [ -z "${DISPLAY:-}" ] || ! command -v import >/dev/null 2>&1; then
    echo "tutorial_smoke: needs a display and ImageMagick's import: skipped"
    exit 77
fi
VK_RETURN=13

ORIGIN_X=0 ORIGIN_Y=0
find_window() {
    set -- $("$WINE" "$DRIVER" find | tr -d '\r')
    ORIGIN_X=$1 ORIGIN_Y=$2
    echo "tutorial_smoke: window client at $1,$2 size $3x$4"
}

# count_colour NAME X Y W H HEX: pixels of colour HEX in the client region (X, Y, W x H).
count_colour() {
    shot="$OUT/tavorin-$1.png"
    import -window root "$shot"
    import -window root -crop "$4x$5+$((ORIGIN_X + $2))+$((ORIGIN_Y + $3))" -depth 8 txt:- |
        grep -ci "$6" || true
}

expect_at_least() {  # expect_at_least WHAT COUNT MINIMUM
    if [ "$2" -lt "$3" ]; then
        echo "tutorial_smoke: FAILED: $1: $2 pixels, wanted at least $3"
        exit 1
    fi
    echo "tutorial_smoke: ok: $1 ($2 pixels)"
}

start_show() {
    "$WINE" "$TAVORIN" "$1" </dev/null >/dev/null 2>&1 &
    SHOW_PID=$!
    find_window
}

stop_show() {
    "$WINE" "$DRIVER" close
    wait "$SHOW_PID"
}

# English: the title page's banner (480 wide, centred at y 54) has a frame row of #376453.
start_show -EN
n=$(count_colour en-title 100 54 300 1 "#376453")
expect_at_least "English title banner" "$n" 290
stop_show

# Chinese: page 1's heading (glyphs drawn with SRCAND: #536437 AND page #F0FAF0 = #506030)
# and its body text (#5353FF AND #F0FAF0 = #5052F0); then page 2, the contents, whose
# heading is #2B8659 AND #F0FAF0 = #208250.
start_show -CN
"$WINE" "$DRIVER" key $VK_RETURN
n=$(count_colour cn-page1-heading 60 24 200 16 "#506030")
expect_at_least "Chinese heading glyphs" "$n" 40
n=$(count_colour cn-page1-body 60 72 500 64 "#5052F0")
expect_at_least "Chinese body glyphs" "$n" 200
"$WINE" "$DRIVER" key $VK_RETURN
n=$(count_colour cn-contents 258 8 60 16 "#208250")
expect_at_least "Chinese contents heading" "$n" 20
stop_show
echo "tutorial_smoke: passed"
