#!/usr/bin/env bash
# Installs the game into a fresh folder and checks it as a desktop would see it, then plays a
# little of level 1 headless from the installed binary and keeps its screenshot.
#   check-installed.sh install|deb BUILD_DIR APP_ID VERSION ICON_SIZE...
#     install: cmake --install into a prefix, then moves the prefix (nothing may point back);
#              the game runs through its link in bin/
#     deb:     builds the .deb with CPack, checks it with lintian (when installed) and unpacks it
#              into an empty root; the game runs from /usr/games
set -euo pipefail
mode=$1 build=$2 id=$3 version=$4
shift 4
icon_sizes=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case "$mode" in
  install)
    cmake --install "$build" --prefix "$work/first" >/dev/null
    mv "$work/first" "$work/moved"
    prefix=$work/moved
    # The binary lives in games/; the link in bin/ is relative, so it survives the move.
    game=$prefix/bin/eagleguard
    [ -x "$prefix/games/eagleguard" ] && [ ! -L "$prefix/games/eagleguard" ] || { echo "no binary in games/" >&2; exit 1; }
    [ "$(readlink "$game")" = ../games/eagleguard ] || { echo "bin/eagleguard is not a link to ../games/eagleguard" >&2; exit 1; }
    ;;
  deb)
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >/dev/null
    deb=$(echo "$work"/pkg/*.deb)
    [ -f "$deb" ] || { echo "no .deb made" >&2; exit 1; }
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || { echo "package version is not $version" >&2; exit 1; }
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    # Libraries come from dpkg-shlibdeps; the font, SDL_ttf and SDL_image are opened at run time,
    # so they are named by hand.
    for dep in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsqlite3-0 fonts-dejavu-core; do
      grep -q "$dep" <<<"$depends" || { echo "Depends lacks $dep" >&2; exit 1; }
    done
    # Debian's own checker: any error or warning fails, its other notes are shown only.
    if command -v lintian >/dev/null; then
      echo "$(lintian --version)"
      rc=0
      report=$(lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1) || rc=$?
      grep -v "running with root privileges" <<<"$report" || true
      [ "$rc" -eq 0 ] || { echo "lintian finds errors or warnings in the package" >&2; exit 1; }
    else
      echo "lintian is not installed: the package is not checked against Debian's policy"
    fi
    dpkg-deb -x "$deb" "$work/root"
    prefix=$work/root/usr
    # Debian's policy puts games in /usr/games, which is on Debian's PATH: no link in /usr/bin.
    game=$prefix/games/eagleguard
    [ ! -e "$prefix/bin/eagleguard" ] || { echo "the package has a /usr/bin/eagleguard" >&2; exit 1; }
    ;;
  *) echo "usage: $0 install|deb BUILD_DIR APP_ID VERSION ICON_SIZE..." >&2; exit 2 ;;
esac

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
for size in "${icon_sizes[@]}"; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -s "$icon" ] || { echo "missing icon $icon" >&2; exit 1; }
done

for doc in doc/eagleguard/copyright doc/eagleguard/changelog.gz man/man6/eagleguard.6.gz; do
  [ -s "$prefix/share/$doc" ] || { echo "missing $prefix/share/$doc" >&2; exit 1; }
done

[ "$("$game" --version)" = "eagleguard $version" ] || { echo "wrong --version" >&2; exit 1; }

shot=$work/shot.png
env -u EAGLEGUARD_ASSET_DIR SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$game" --headless --level 1 --autoplay --seconds 4 \
  --data-dir "$work/data" --screenshot "$shot" >/dev/null 2>"$work/stderr" ||
  { cat "$work/stderr" >&2; exit 1; }
# The atlas the build painted is installed and is the one this binary expects.
if grep -F "painting the art instead" "$work/stderr" >&2; then exit 1; fi
# A PNG of the full 1280 x 720 frame.
[ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "no PNG written" >&2; exit 1; }
[ "$(od -An -tu4 --endian=big -j16 -N8 "$shot" | tr -s ' ')" = " 1280 720" ] || { echo "screenshot is not 1280 x 720" >&2; exit 1; }
if [ -n "${EG_KEEP_SCREENSHOT:-}" ]; then cp "$shot" "$EG_KEEP_SCREENSHOT"; fi
echo "installed game ran from $game"
