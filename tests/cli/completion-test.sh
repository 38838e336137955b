#!/usr/bin/env bash
# completion-test.sh COMPLETION: Tab completion of --user offers the names `users` lists that
# --user takes as they are shown, and never evaluates what was typed. A stand-in brivelink-cli
# on PATH prints the users table. Skipped (77) without bash-completion.
set -euo pipefail
completion=$(realpath "$1")
framework=/usr/share/bash-completion/bash_completion
[ -r "$framework" ] || { echo "no bash-completion: skipped"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/brivelink-completion.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
check() {
    local what=$1 got=$2 expected=$3
    if [ "$got" != "$expected" ]; then
        echo "FAILED: $what: got [$got], expected [$expected]" >&2
        failures=$((failures + 1))
    fi
}

# The table as `brivelink-cli users` prints it: names padded to 31 characters, a control
# character and a bidi control escaped, non-ASCII letters as the locale shows them.
mkdir "$work/bin"
cat > "$work/bin/brivelink-cli" <<'SCRIPT'
#!/usr/bin/env bash
row() { printf '%s     %s  %5s  %-31s  %s\n' "$1" "$2" "$3" "$4" "$5"; }
echo 'Palm Desktop folder: C:\Program Files\Palm'
echo '  Index     ID  Name                             Folder'
if [ "$(locale charmap)" = UTF-8 ]; then zoe='Zoë Müller'; else zoe='Zo? M?ller'; fi
row ' ' 0 1 'Anna Lindqvist' AnnaL
row ' ' 1 2 "$zoe" ZoeM
row ' ' 2 3 'Evil\x1B[2J' Evil
row ' ' 3 4 'Ben \u202Eevil' BenE
row '*' 4 5 'Ben Okafor' BenO
SCRIPT
chmod +x "$work/bin/brivelink-cli"

# The candidates for the command line's last word, one a line.
complete_line() {
    local locale=$1
    shift
    (cd "$work" && PATH="$work/bin:$PATH" LC_ALL=$locale bash --norc -c '
        source "$1"
        source "$2"
        shift 2
        COMP_WORDS=("$@")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE="${COMP_WORDS[*]}"
        COMP_POINT=${#COMP_LINE}
        _brivelink_cli
        printf "%s\n" "${COMPREPLY[@]}"' _ "$framework" "$completion" "$@")
}

check "every name --user takes, in UTF-8" \
    "$(complete_line C.UTF-8 brivelink-cli add x.nol --user '')" \
    $'Anna\\ Lindqvist\nZoë\\ Müller\nBen\\ Okafor'
check "no name shown with '?' for a letter, in the C locale" \
    "$(complete_line C brivelink-cli add x.nol --user '')" $'Anna\\ Lindqvist\nBen\\ Okafor'
check "a started name, quoted" "$(complete_line C.UTF-8 brivelink-cli queue --user "'Ben O")" \
    'Ben\ Okafor'
check "a started name, with a backslash" \
    "$(complete_line C.UTF-8 brivelink-cli remove --user 'Anna\ L')" 'Anna\ Lindqvist'
for typed in '$(touch ran)' '"$(touch ran)' '`touch ran`' "'\$(touch ran)"; do
    check "[$typed] matches nothing" "$(complete_line C.UTF-8 brivelink-cli add x.nol --user "$typed")" ''
    check "[$typed] is not run" "$(ls "$work")" bin
done

[ "$failures" -eq 0 ] && echo "completion-test: passed"
[ "$failures" -eq 0 ]
