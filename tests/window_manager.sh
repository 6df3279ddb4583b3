#!/bin/sh
# Runs a command on a 1366 x 768 Xvfb screen under openbox, a real window
# manager that frames and places windows as a desktop does. Every wait is
# bounded; it stops by itself.
# Usage: window_manager.sh COMMAND [ARGUMENT...]
set -eu
exec timeout 300 xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" sh -c '
    openbox --sm-disable > /dev/null 2>&1 &
    wm=$!
    # Until openbox has claimed the screen.
    tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id" || [ "$tries" -ge 100 ]; do
        tries=$((tries + 1))
        sleep 0.1
    done
    status=0
    QT_QPA_PLATFORM=xcb "$@" || status=$?
    kill "$wm" 2> /dev/null || true
    wait 2> /dev/null || true
    exit "$status"
' sh "$@"
