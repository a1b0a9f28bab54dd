#!/usr/bin/env bash
# cmake --install into a temporary prefix, then both installed programs run from another folder:
# the program shows a help topic and lists printer definitions from its share/veltools folder,
# velgen writes what the built one writes, the man pages pass the linter and name everything
# velgen's help names. Usage: install_test.sh BUILD_DIR
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build=$1
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

prefix=$(mktemp -d)
folder=$(mktemp -d)
trap 'rm -rf "$prefix" "$folder"' EXIT
if ! cmake --install "$build" --prefix "$prefix" >"$folder/install.log" 2>&1; then
  cat "$folder/install.log"
  echo "FAIL cmake --install"
  exit 1
fi
rm "$folder/install.log"

for file in bin/veltools bin/velgen share/veltools/VELTOOLS.HLP \
  share/veltools/GENERIC.PRD \
  share/veltools/EPSON.PRD share/veltools/HPPCL.PRD share/veltools/PROPRINT.PRD \
  share/veltools/tables/roadside.md share/veltools/tables/taverns.md \
  share/veltools/tables/treasure.md share/veltools/tables/wilderness.md \
  share/man/man1/veltools.1 share/man/man1/velgen.1 share/doc/veltools/README.md \
  share/bash-completion/completions/velgen; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done

# The program: a definition taken out of the installed data must not turn up from elsewhere.
rm -f "$prefix/share/veltools/HPPCL.PRD"
python=/usr/bin/python3  # the system's, which has pyte from Debian
[ -x "$python" ] || python=python3
PYTHONDONTWRITEBYTECODE=1 "$python" "$here/installed_program.py" "$prefix/bin/veltools" "$folder" \
  HPPCL.PRD || fail "the installed program"

# velgen, from the other folder.
got=$(cd "$folder" && "$prefix/bin/velgen" npc --class ranger --seed 7)
want=$("$build/velgen" npc --class ranger --seed 7)
if [ -z "$got" ] || [ "$got" != "$want" ]; then
  fail "the installed velgen writes other output"
else
  echo "ok   installed velgen: $(echo "$got" | sed -n 2p)"
fi

# The installed velgen rolls the installed table pack from another folder, as the built one
# rolls the source tree's.
got=$(cd "$folder" && HOME="$folder" "$prefix/bin/velgen" table roadside:Encounter -n 20 --seed 7)
want=$(cd "$folder" && HOME="$folder" "$build/velgen" table roadside:Encounter -n 20 --seed 7)
if [ -z "$got" ] || [ "$got" != "$want" ]; then
  fail "the installed velgen rolls the tables otherwise"
elif ! (cd "$folder" && HOME="$folder" "$prefix/bin/velgen" table --list) | grep -q "$prefix/share/veltools/tables/roadside.md"; then
  fail "the installed velgen does not list the installed tables"
else
  echo "ok   installed velgen rolls the installed tables"
fi

# velgen makes a PDF from another folder.
pdf_check() { # PROGRAM WHERE
  rm -f "$folder/items.pdf"
  got=$(cd "$folder" && "$1" item --seed 4 -n 3 --pdf items.pdf)
  [ "$got" = "$("$build/velgen" item --seed 4 -n 3)" ] || fail "$2 velgen --pdf writes other output"
  if [ "$(pdfinfo "$folder/items.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')" != 1 ] ||
    ! pdftotext "$folder/items.pdf" - | grep -qF "$(head -n 1 <<<"$got" | cut -c 1-20)"; then
    fail "$2 velgen --pdf made no PDF of the items"
  else
    echo "ok   $2 velgen --pdf from another folder"
  fi
}
pdf_check "$prefix/bin/velgen" installed
rm -f "$folder/items.pdf"

# The man pages: no warning from the linter nor from man, and velgen.1 names every command,
# option and name that velgen's help names.
for page in "$prefix"/share/man/man1/*.1; do
  if command -v mandoc >/dev/null; then
    lint=$(mandoc -Tlint -Wwarning "$page" 2>&1) || fail "mandoc -Tlint $(basename "$page"): $lint"
  fi
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man --warnings $(basename "$page"): $warnings"
done
manual=$(MANWIDTH=200 man -l "$prefix/share/man/man1/velgen.1" 2>/dev/null | col -b | tr '[:upper:]' '[:lower:]')
velgen=$build/velgen
names=$(
  "$velgen" --help | sed -n '/^Subcommands:/,/^$/p' | awk 'NF > 1 { print $1 }'
  "$velgen" item --help | sed -n '/^Categories:/,/^$/p' | awk 'NF > 1 { print $1 }' | grep -v 'misc[2-4]'
  for command in $("$velgen" --help | sed -n '/^Subcommands:/,/^$/p' | awk 'NF > 1 { print $1 }'); do
    "$velgen" "$command" --help | grep -oE '(^|[ ,])--?[a-z][a-z0-9-]*' | sed 's/^[ ,]*//'
  done
  "$velgen" npc --help | sed -n 's/^\(Classes\|Races\|Alignments\): //p' | sed 's/, /\n/g'
  "$velgen" dragon --help | sed -n 's/^Alignments: //p' | sed 's/, /\n/g; s/ ([^)]*)//g'
)
while IFS= read -r name; do
  [ -z "$name" ] && continue
  grep -qiF -- "$name" <<<"$manual" || fail "velgen.1 does not name '$name'"
done < <(echo "$names" | sort -u)
# veltools.1 names every parameter of the help box and the conventional options.
program_manual=$(MANWIDTH=200 man -l "$prefix/share/man/man1/veltools.1" 2>/dev/null | col -b)
for name in $("$build/veltools" /? | grep -oE '/[A-Z]+' | sort -u) --help -h --version; do
  grep -qF -- "$name" <<<"$program_manual" || fail "veltools.1 does not name '$name'"
done
[ "$failures" -eq 0 ] && echo "ok   man pages lint clean and complete"

# The Debian package, made into the temporary folder: its dependencies and its files, unpacked
# and run.
if command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
  if ! (cd "$build" && cpack -G DEB -B "$folder/package" >"$folder/cpack.log" 2>&1); then
    fail "cpack -G DEB: $(tail -n 5 "$folder/cpack.log")"
  else
    deb=$(ls "$folder"/package/veltools_*.deb)
    depends=$(dpkg-deb -f "$deb" Depends)
    for library in libncursesw6 libsdl2-2.0-0 libstdc++6 libharfbuzz-subset0 libdeflate0 libfontconfig1 fonts-dejavu-core; do
      [[ $depends == *"$library"* ]] || fail "the package does not depend on $library: $depends"
    done
    # Each package once: the names before any version or alternative.
    twice=$(tr ',|' '\n\n' <<<"$depends" | awk '{ print $1 }' | sed '/^$/d' | sort | uniq -d)
    [ -z "$twice" ] || fail "the package depends more than once on: $twice"
    # The maintainer is a person or team with a real address; in a git checkout, one of those
    # whose commits the project holds.
    maintainer=$(dpkg-deb -f "$deb" Maintainer)
    if [[ ! $maintainer =~ ^[^\<\>]+\ \<[^@\ ]+@[^@\ ]+\.[A-Za-z]+\>$ ]] || [[ $maintainer == *@localhost* ]]; then
      fail "the package's maintainer is no address to write to: $maintainer"
    fi
    source_tree=$(cd "$here/../.." && pwd)
    if git -C "$source_tree" rev-parse --git-dir >/dev/null 2>&1; then
      authors=$(git -C "$source_tree" log --format='%an <%ae>' | sort -u)
      grep -xF -- "$maintainer" <<<"$authors" >/dev/null ||
        fail "the package's maintainer $maintainer has no commit in the project"
    fi
    # Debian shows the description's lines as they are: none wider than 79 columns.
    long=$(dpkg-deb -f "$deb" Description | awk 'length > 79')
    [ -z "$long" ] || fail "package description lines wider than 79 columns: $long"
    dpkg-deb -x "$deb" "$folder/unpacked"
    for file in usr/bin/veltools usr/bin/velgen \
      usr/share/veltools/VELTOOLS.HLP usr/share/veltools/tables/roadside.md \
      usr/share/man/man1/velgen.1 usr/share/bash-completion/completions/velgen; do
      [ -f "$folder/unpacked/$file" ] || fail "not in the package: $file"
    done
    [ "$("$folder/unpacked/usr/bin/velgen" roll d20 --seed 3)" = "$("$build/velgen" roll d20 --seed 3)" ] ||
      fail "the packaged velgen writes other output"
    pdf_check "$folder/unpacked/usr/bin/velgen" packaged
    echo "ok   package $(basename "$deb") by $maintainer, depends on $depends"
  fi
fi
exit "$failures"
