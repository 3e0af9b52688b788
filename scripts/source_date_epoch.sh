#!/bin/sh
# Prints the time a release is stamped with, in seconds since 1970: the
# SOURCE_DATE_EPOCH of the environment when a packager sets one, else the last
# commit's time, else (a tree without git) the time CMakeLists.txt last changed.
# Every date that ships (man page, changelog, AppStream, file times in the .deb
# and the zip) comes from here, so two builds of one commit stamp alike.
root=$(dirname "$0")/..
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "$SOURCE_DATE_EPOCH"
elif epoch=$(git -C "$root" log -1 --format=%ct 2>/dev/null) && [ -n "$epoch" ]; then
    echo "$epoch"
else
    date -r "$root/CMakeLists.txt" +%s
fi
