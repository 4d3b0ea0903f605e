#!/usr/bin/env bash
# Mounts (up) or removes (down) a 1 MiB tmpfs that Wine sees as drive T: in
# the tests' prefix, for the page file's full-disk test; does nothing where
# mounting is not allowed.   small_disk.sh up|down FOLDER PREFIX
set -uo pipefail
action=$1 folder=$2
drive="$(realpath -m -- "$3")/dosdevices/t:"
case $action in
  up)
    mkdir -p "$folder" "$(dirname "$drive")"
    # Another drive T: is left alone.
    if [[ -e $drive || -L $drive ]] && [[ $(readlink "$drive") != "$folder" ]]; then exit 0; fi
    mountpoint -q "$folder" || mount -t tmpfs -o size=1m tessary-small-disk "$folder" 2>/dev/null || exit 0
    ln -sfn "$folder" "$drive"
    ;;
  down)
    [[ $(readlink "$drive" 2>/dev/null) == "$folder" ]] && rm -f "$drive"
    mountpoint -q "$folder" && umount "$folder"
    exit 0
    ;;
esac
