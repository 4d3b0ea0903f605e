# Sets up 32-bit Wine in the prefix folder it is given, for the shell that
# sources it; every script and test that runs Wine sources it:
#   source scripts/wine-env.sh [--server] PREFIX [DLL=MODE...]
# It exports Wine's settings (each DLL=MODE added to the DLL overrides, such
# as winemenubuilder.exe=d), creates the prefix when missing and gives it the
# stock GUI font that Windows has. With --server a persistent Wine server for
# the prefix starts first, and Wine's own background processes with it, so
# that a run of many programs pays for one start; end it with wine_stop_server.

wine_stop_server() {
  wineserver -k 2>/dev/null || true
}

# Debian's Wine does not look for its own fonts (package fonts-wine) where the
# package puts them, and falls back to another face; it reads every font in the
# prefix's Fonts folder, so they are linked there.
wine_give_fonts() {
  local fonts=$WINEPREFIX/drive_c/windows/Fonts font
  [[ -d $fonts ]] || { echo "wine: no Fonts folder in the prefix $WINEPREFIX" >&2; return 1; }
  for font in /usr/share/wine/fonts/*; do
    [[ -e $fonts/${font##*/} ]] || ln -s "$font" "$fonts/" || return 1
  done
  # On Windows the stock GUI font, "MS Shell Dlg", is Microsoft Sans Serif, which
  # has the metrics of MS Sans Serif; Wine substitutes Tahoma, which is wider,
  # and rewrites its substitutes whenever the code page changes. A replacement
  # of Wine's own stays.
  grep -qs '^"MS Shell Dlg"="MS Sans Serif"' "$WINEPREFIX/user.reg" ||
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' \
      /v 'MS Shell Dlg' /d 'MS Sans Serif' /f </dev/null >/dev/null || return 1
  # That face is raster, with a few sizes; above 96 dpi the window takes
  # Windows' TrueType twin of it, "Microsoft Sans Serif", which Wine lacks:
  # Liberation Sans (fonts-liberation) has nearly its metrics, and scales.
  grep -qs '^"Microsoft Sans Serif"="Liberation Sans"' "$WINEPREFIX/user.reg" ||
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' \
      /v 'Microsoft Sans Serif' /d 'Liberation Sans' /f </dev/null >/dev/null
}

wine_set_up() {
  local server=0 override
  if [[ ${1:-} == --server ]]; then
    server=1
    shift
  fi
  [[ -n ${1:-} ]] || { echo "usage: source wine-env.sh [--server] PREFIX [DLL=MODE...]" >&2; return 2; }
  WINEPREFIX=$(realpath -m -- "$1") || return 1
  export WINEPREFIX WINEARCH=win32 WINEDEBUG=-all
  # No .NET and no Gecko: Wine would offer to download them.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  for override in "${@:2}"; do
    WINEDLLOVERRIDES+=";$override"
  done
  mkdir -p "$WINEPREFIX" || return 1
  local created=0
  [[ -f $WINEPREFIX/system.reg ]] || created=1
  ((created)) && echo "wine: creating the prefix $WINEPREFIX" >&2
  if ((server)); then
    # A server that another program left for this prefix ends within
    # seconds of its last process.
    if ! wineserver -p 2>/dev/null; then
      timeout 10 wineserver -w 2>/dev/null || true
      wineserver -p || { echo "wine: a Wine server still runs for $WINEPREFIX" >&2; return 1; }
    fi
  fi
  # Started here, detached from the caller's output, Wine's background
  # processes do not keep a pipe of the caller's open.
  if ((server || created)); then
    wineboot --init </dev/null >/dev/null 2>&1 || return 1
  fi
  wine_give_fonts
}

wine_set_up "$@"
