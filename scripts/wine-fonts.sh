#!/usr/bin/env bash
# Gives the prefix the stock GUI font that Windows has, so that the window's
# labels fit as they do there.   wine-fonts.sh (after the prefix exists)
# Debian's Wine does not look for its own fonts (package fonts-wine) where the
# package puts them, and falls back to another face; it reads every font in the
# prefix's Fonts folder, so they are linked there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
fonts="${TESSARY_WINEPREFIX:-$here/build/win32/wineprefix}/drive_c/windows/Fonts"
[[ -d $fonts ]] || { echo "wine-fonts: no prefix Fonts folder at $fonts" >&2; exit 1; }
for font in /usr/share/wine/fonts/*; do
  [[ -e $fonts/${font##*/} ]] || ln -s "$font" "$fonts/"
done
# On Windows the stock GUI font, "MS Shell Dlg", is Microsoft Sans Serif, which
# has the metrics of MS Sans Serif; Wine substitutes Tahoma, which is wider,
# and rewrites its substitutes whenever the code page changes. A replacement
# of Wine's own stays.
grep -q '^"MS Shell Dlg"="MS Sans Serif"' "${fonts%/drive_c/windows/Fonts}/user.reg" ||
  "$here/scripts/wine-run.sh" reg add 'HKCU\Software\Wine\Fonts\Replacements' \
    /v 'MS Shell Dlg' /d 'MS Sans Serif' /f >/dev/null
# That face is raster, with a few sizes; above 96 dpi the window takes
# Windows' TrueType twin of it, "Microsoft Sans Serif", which Wine lacks:
# Liberation Sans (fonts-liberation) has nearly its metrics, and scales.
grep -q '^"Microsoft Sans Serif"="Liberation Sans"' "${fonts%/drive_c/windows/Fonts}/user.reg" ||
  "$here/scripts/wine-run.sh" reg add 'HKCU\Software\Wine\Fonts\Replacements' \
    /v 'Microsoft Sans Serif' /d 'Liberation Sans' /f >/dev/null
