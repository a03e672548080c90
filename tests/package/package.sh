#!/usr/bin/env bash
# Builds the Debian package of this build folder, checks it as Debian's tools do, unpacks it into
# a temporary root and plays Level_1 to a win with the installed game, its data in a temporary
# XDG_DATA_HOME. The libraries and the font the package depends on come from this machine.
set -u
exe="$1"
build="$2"
source="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in cpack dpkg-deb lintian desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup installs it)"; exit 1; }
done

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
deb="$(ls "$work"/out/snipfall_*.deb 2>/dev/null | head -1)"
[ -f "$deb" ] || { echo "FAIL: cpack wrote no package"; cat "$work/cpack.log"; exit 1; }

# The version the package carries is the one the game prints.
[ "$(dpkg-deb -f "$deb" Version)" = "$("$exe" --version)" ] ||
  fail "package version $(dpkg-deb -f "$deb" Version) but snipfall --version says $("$exe" --version)"
# Depends comes from the linked libraries.
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libsdl2-2.0-0 libbullet libsqlite3-0 libc6; do
  case "$depends" in *"$lib"*) ;; *) fail "Depends lacks $lib: $depends" ;; esac
done

lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
if grep -q '^E:' "$work/lintian.log"; then
  fail "lintian reports errors:"
  grep '^E:' "$work/lintian.log"
fi

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/games/snipfall usr/share/snipfall/assets/scenes/Level_1.json \
    usr/share/applications/snipfall.desktop usr/share/metainfo/snipfall.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/snipfall.svg usr/share/man/man6/snipfall.6.gz \
    usr/share/doc/snipfall/copyright usr/share/doc/snipfall/changelog.gz; do
  [ -e "$root/$file" ] || fail "the package lacks /$file"
done
for size in 16 24 32 48 64 128 256 512; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/snipfall.png"
  [ -f "$png" ] || { fail "no ${size}x${size} icon"; continue; }
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  dims="$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')"
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
done
desktop-file-validate "$root/usr/share/applications/snipfall.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/snipfall.metainfo.xml" >"$work/as.log" 2>&1 ||
  { fail "appstreamcli validate"; cat "$work/as.log"; }

# The manual page names every option --help lists, and no other.
help_opts="$("$exe" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)"
man_opts="$(zcat "$root/usr/share/man/man6/snipfall.6.gz" | sed 's/\\-/-/g' | grep -o -- '--[a-z][a-z-]*' | sort -u)"
[ "$help_opts" = "$man_opts" ] ||
  fail "the manual page's options differ from --help: $(diff <(echo "$help_opts") <(echo "$man_opts") | grep '^[<>]' | paste -sd' ' -)"

# The font is Debian's: give the unpacked root the dependency's folder, as dpkg would.
mkdir -p "$root/usr/share/fonts/truetype"
ln -s /usr/share/fonts/truetype/dejavu "$root/usr/share/fonts/truetype/dejavu"
# The installed game finds its assets beside itself, and its data under XDG_DATA_HOME.
mkdir -p "$work/xdg"
XDG_DATA_HOME="$work/xdg" "$root/usr/games/snipfall" --headless --scene Level_1 \
  --input "$source/assets/levels/solutions/Level_1.json" --frames 1500 \
  --report "$work/report.json" >"$work/game.log" 2>&1 ||
  { fail "the installed game exited $?"; tail -5 "$work/game.log"; }
grep -q '"stage": "Complete"' "$work/report.json" 2>/dev/null ||
  fail "the installed game did not win Level_1: $(cat "$work/report.json" 2>/dev/null)"
[ "$(cat "$work/xdg/snipfall/commonPlayerData" 2>/dev/null)" = '{"Level":4,"coins":500}' ] ||
  fail "the win was not stored under XDG_DATA_HOME"
grep -q "$source/assets" "$work/game.log" && fail "the installed game read the source tree's assets"

[ "$failures" -eq 0 ] && echo "package: $(basename "$deb") checked and played"
exit $((failures > 0))
