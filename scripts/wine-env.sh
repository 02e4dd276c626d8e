# Sourced by the scripts that run programs under Wine: one private WoW64 prefix
# in the build tree, no debug output, no offer to install Mono or Gecko.
# FOBBA_WINEDLLOVERRIDES adds load-order overrides of a test's own.
FOBBA_ROOT=${FOBBA_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export WINEPREFIX=${WINEPREFIX:-$FOBBA_ROOT/build/wineprefix}
# The folder that drive N:, a network drive, stands for in this prefix.
export FOBBA_CLASS_SHARE=${FOBBA_CLASS_SHARE:-$FOBBA_ROOT/build/class-share}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="${FOBBA_WINEDLLOVERRIDES:+$FOBBA_WINEDLLOVERRIDES;}mscoree,mshtml="
export WINEARCH=win64

# wine_window_manager yes|no: whether a window manager looks after Wine's
# windows on this display. On a private Xvfb there is none, and Wine would
# wait for one each time a window is hidden or destroyed.
wine_window_manager() {
  local managed=Y
  [ "$1" = no ] && managed=N
  timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d "$managed" /f >/dev/null 2>&1
}
