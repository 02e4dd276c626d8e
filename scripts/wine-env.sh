# Sourced by the scripts that run programs under Wine: one private WoW64 prefix
# in the build tree, no debug output, no offer to install Mono or Gecko.
FOBBA_ROOT=${FOBBA_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export WINEPREFIX=${WINEPREFIX:-$FOBBA_ROOT/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
