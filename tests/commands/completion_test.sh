#!/usr/bin/env bash
# The bash completion of velgen: a few completions as a user types them, and every command,
# category, option, class, race and alignment that velgen's own help names is offered.
# Usage: completion_test.sh COMPLETION_FILE VELGEN
set -uo pipefail
completion=$1
velgen=$2
failures=0

# The completion as bash-completion runs it, when that is installed.
if [ -f /usr/share/bash-completion/bash_completion ]; then
  # shellcheck disable=SC1091
  source /usr/share/bash-completion/bash_completion
fi
# shellcheck disable=SC1090
source "$completion"

complete_words() {  # the words typed so far, the last one being completed
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _velgen velgen "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}"
}

expect() {  # expected completions, then the words typed
  local want=$1 got
  shift
  got=$(complete_words "$@" | paste -sd ' ')
  if [ "$got" != "$want" ]; then
    echo "FAIL '$*': got '$got', want '$want'"
    failures=$((failures + 1))
  fi
}

expect_all() {  # what the offered list must hold (one word a line), then the words typed
  local want=$1 got missing
  shift
  got=$(complete_words "$@" | sed 's/\\//g' | tr '[:upper:]' '[:lower:]')
  missing=$(comm -23 <(echo "$want" | tr '[:upper:]' '[:lower:]' | sort -u) <(echo "$got" | sort -u))
  if [ -n "$missing" ]; then
    echo "FAIL '$*' does not offer:" $missing
    failures=$((failures + 1))
  fi
}

# As a user types.
expect "item npc dragon roll print name table" velgen ""
expect "dragon" velgen d
expect "-h --help --version" velgen -
expect "markdown" velgen npc --format m
expect "" velgen npc --format markdown ""
expect "swords" velgen item sw
expect "misc misc1 misc2 misc3 misc4 misc5" velgen item mi
expect "" velgen item swords ""
expect "ranger random" velgen npc --class Ra
expect "half-elf halfling half-orc" velgen npc --race half
expect 'chaotic\ evil chaotic\ neutral chaotic\ good' velgen npc --align cha
expect "C/E C/N C/G" velgen dragon --align C/
expect "--help --hd --hit-dice" velgen dragon --h
expect 'd4 d6 d8 d10 d12 d20 d% 3d6 3..18 4d6kh3 2d20kh1 2d20kl1 d6\! 10d10\>=8 6x4d6kh3' velgen roll ""
expect "2d20kh1 2d20kl1" velgen roll 2d
expect "" velgen roll d20 -n ""
expect "--explain" velgen roll 4d6kh3 --ex
expect "" velgen roll 2d20kh1 --at-least ""
expect "" velgen roll 2d20kh1 --at-least 11 ""
expect "--seed" velgen item swords -n 5 --se
expect "magic-user" velgen npc --class=mag
expect "half-elf halfling half-orc" velgen name half
expect "female" velgen name elf f
expect "male female random" velgen name Dwarf ""
expect "" velgen name female ""
expect "" velgen name dwarf male ""
expect "" velgen name dwarf -n ""
expect "male female random" velgen name --seed 4 gnome ""
expect "--no-names" velgen npc --no
expect "table" velgen t
expect "list csv tsv foundry" velgen table import x.txt --from ""
expect "foundry" velgen table export roadside:Weather --to f
expect "" velgen table import x.txt --from list ""
expect "--explain" velgen table roadside --ex
# The tables velgen finds (the shipped pack, with no tables of the user data folder), by the name
# velgen --list gives them; after the colon bash puts in only the rest of the word.
tables_home=$(mktemp -d)
trap 'rm -rf "$tables_home"' EXIT
PATH="$(dirname "$velgen"):$PATH" XDG_DATA_HOME=$tables_home expect "check" velgen table che
PATH="$(dirname "$velgen"):$PATH" XDG_DATA_HOME=$tables_home expect "Encounter" velgen table roadside:En
PATH="$(dirname "$velgen"):$PATH" XDG_DATA_HOME=$tables_home expect "Tavern" velgen table export taverns:T
PATH="$(dirname "$velgen"):$PATH" XDG_DATA_HOME=$tables_home expect "Great\\ Hoard" velgen table treasure:Gr

# Everything velgen's help names. The help lists names in lists after "Classes:", "Races:",
# "Alignments:" and "Categories:", and options as -x or --xyz.
help_options() { "$velgen" "$@" --help | grep -oE '(^|[ ,])--?[a-z][a-z0-9-]*' | sed 's/^[ ,]*//' | sort -u; }
help_list() { "$velgen" "$1" --help | sed -n "s/^$2: //p" | sed 's/, /\n/g'; }
expect_all "$("$velgen" --help | sed -n '/^Subcommands:/,/^$/p' | awk 'NF > 1 { print $1 }')" velgen ""
expect_all "$("$velgen" item --help | sed -n '/^Categories:/,/^$/p' | awk 'NF > 1 { print $1 }')" velgen item ""
for command in $("$velgen" --help | sed -n '/^Subcommands:/,/^$/p' | awk 'NF > 1 { print $1 }'); do
  expect_all "$(help_options "$command")" velgen "$command" -
done
expect_all "$(help_list npc Classes)" velgen npc --class ""
expect_all "$(help_list npc Races)" velgen npc --race ""
expect_all "$(help_list name Races)" velgen name ""
expect_all "$(help_list name Sexes)" velgen name elf ""
expect_all "$(help_list npc Alignments)" velgen npc --align ""
expect_all "$(help_list dragon Alignments | sed 's/ (.*//')" velgen dragon --align ""

if ((failures)); then
  echo "$failures completion checks failed"
  exit 1
fi
echo "velgen completion: every check passed"
