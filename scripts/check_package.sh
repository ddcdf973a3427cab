#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh built: its name and version, Debian's own
# checks (lintian, desktop-file-validate, appstreamcli, groff), its contents against
# packaging/expected-contents.txt plus each program and its manual page and the web folder
# build/web, every option of a program's --help in its manual page, and the programs as unpacked
# from the package, rlc-lab serving its page from there.
set -euo pipefail
cd "$(dirname "$0")/.."
version="$(head -n 1 VERSION)"
deb="build/package/rlc-circuit_${version}_amd64.deb"
app_id=org.example.rlc_circuit
# The programs the package ships are those its AppStream metadata provides.
mapfile -t programs < <(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "packaging/$app_id.metainfo.xml")

fail() {
  echo "package check: $*" >&2
  exit 1
}

[[ -f "$deb" ]] || fail "no $deb"
# The release's papers name the version the package carries.
[[ "$(dpkg-parsechangelog -l packaging/changelog -S Version)" == "$version" ]] ||
  fail "packaging/changelog does not start with $version"
grep -qF "## [$version]" CHANGELOG.md || fail "CHANGELOG.md has no section for $version"
grep -qF "<release version=\"$version\"" "packaging/$app_id.metainfo.xml" ||
  fail "the AppStream metadata lists no release $version"
[[ "$(dpkg-deb --field "$deb" Version)" == "$version" ]] || fail "the package's version is not $version"
depends="$(dpkg-deb --field "$deb" Depends)"
for needed in libc6 libqt6widgets6 libpng16-16 fonts-liberation; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

lintian --fail-on error,warning --display-info "$deb"

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"

for entry in "$unpacked"/usr/share/applications/*.desktop; do
  validation="$(desktop-file-validate "$entry" 2>&1)"
  [[ -z "$validation" ]] || fail "desktop-file-validate: $validation"
done
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/$app_id.metainfo.xml"

expected="$(
  cat packaging/expected-contents.txt
  for program in "${programs[@]}"; do
    echo "/usr/bin/$program"
    echo "/usr/share/man/man1/$program.1.gz"
  done
  (cd build/web && find . -type f | sed 's|^\.|/usr/share/rlc-circuit/web|')
)"
actual="$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }')"
diff <(LC_ALL=C sort -u <<<"$expected") <(LC_ALL=C sort <<<"$actual") ||
  fail "the contents differ from the list (< expected, > in the package)"
diff -r build/web "$unpacked/usr/share/rlc-circuit/web" >/dev/null ||
  fail "the package's web folder is not build/web"

for program in "${programs[@]}"; do
  page="$unpacked/usr/share/man/man1/$program.1.gz"
  warnings="$(zcat "$page" | groff -man -ww -z 2>&1)"
  [[ -z "$warnings" ]] || fail "groff on $program.1: $warnings"
  # The page's source, with roff's escaped minus signs as the --help text writes them.
  text="$(zcat "$page" | sed 's/\\-/-/g')"
  help="$(DISPLAY= "$unpacked/usr/bin/$program" --help)"
  for option in $(grep -oE -- '(^|[^A-Za-z0-9-])--?[A-Za-z][A-Za-z0-9-]*' <<<"$help" |
                    grep -oE -- '--?[A-Za-z][A-Za-z0-9-]*' | sort -u); do
    grep -qE -- "(^|[^A-Za-z0-9-])$option([^A-Za-z0-9-]|$)" <<<"$text" ||
      fail "$program --help names $option, its manual page does not"
  done
  [[ "$(DISPLAY= "$unpacked/usr/bin/$program" --version)" == "$program $version" ]] ||
    fail "$program --version does not print '$program $version'"
done

result="$("$unpacked/usr/bin/rlc-plot" --span 30)"
[[ "$result" == $'I = 1.82 A\npeak_current 1.8163917852555036' ]] ||
  fail "the unpacked rlc-plot --span 30 printed: $result"
python3 scripts/check_lab_server.py "$unpacked/usr/bin/rlc-lab" "$unpacked/usr/share/rlc-circuit/web"
echo "package check: $deb passes"
