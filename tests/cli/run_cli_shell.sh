#!/usr/bin/env bash
# Runs quorvex under conditions that run_cli.cmake cannot set up: a closed
# standard output, a pipe with no writer, huge inputs, resource limits.
# Usage: run_cli_shell.sh QUORVEX EXAMPLES FIXTURES WORK CASE
# Exits 77 (skipped) for the memory-limit cases when QUORVEX_SANITIZED is
# set: the sanitizers reserve more address space than any such limit.
set -u
quorvex=$1 examples=$2 fixtures=$3 work=$4 case=$5
rm -rf "$work" && mkdir -p "$work/out" && cd "$work" || exit 1
point=$examples/point.json
json='{"class": "T", "methods": [{"name": "M"}]}'

fail() {
    echo "$case: $*"
    [ -s err ] && { echo "standard error:"; head -c 2000 err; }
    exit 1
}
expect_status() { [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"; }
expect_stderr() { grep -Eq -- "$1" err || fail "standard error does not match \"$1\""; }
expect_folder() {
    local found
    found=$(ls -A out | tr '\n' ' ')
    [ "$found" = "$1" ] || fail "the output folder holds \"$found\", expected \"$1\""
}
# 40,000 methods: a description of 1.6 MB, a class file of 35 MB.
make_big_class() {
    { printf '{"class": "Big", "methods": ['; seq -f '{"name": "M%06g", "proto": ", :DWORD"},' 1 39999
      printf '{"name": "Last"}]}'; } >big.json
    "$quorvex" big.json -o out >/dev/null 2>err || fail "the class file was not made"
}
edit_by_hand() { sed -i 's/^\(BigLast_Funct  PROC.*\)$/\1\n   nop ; by hand/' "$1"; }
skip_when_sanitized() { [ "${QUORVEX_SANITIZED:-0}" = 1 ] && { echo "skipped under the sanitizers"; exit 77; }; }

case $case in
closed_stdout)
    "$quorvex" "$point" -o out >&- 2>err; status=$?
    expect_status 0
    expect_stderr '^quorvex: warning: wrote out/Point\.asm, but cannot print its path to standard output'
    cmp -s out/Point.asm "$fixtures/point.asm" || fail "out/Point.asm differs from the fixture"
    ;;
pipe_without_writer)
    mkfifo pipe.json
    # Without the check this would wait for a writer for ever.
    timeout 300 "$quorvex" pipe.json -o out 2>err; status=$?
    expect_status 2
    expect_stderr '^quorvex: pipe\.json: not a regular file'
    expect_folder ""
    ;;
oversized_file)
    truncate -s $((64 * 1024 * 1024 + 1)) big.json
    "$quorvex" big.json -o out 2>err; status=$?
    expect_status 2
    expect_stderr '^quorvex: big\.json: larger than 64 MiB, the most a description may have$'
    expect_folder ""
    ;;
oversized_standard_input)
    head -c $((64 * 1024 * 1024 + 1)) /dev/zero | "$quorvex" - -o out 2>err; status=${PIPESTATUS[1]}
    expect_status 2
    expect_stderr '^quorvex: standard input: larger than 64 MiB'
    expect_folder ""
    ;;
memory_limit_while_reading)
    skip_when_sanitized
    # Valid JSON, then spaces, then one stray byte: only a cut-short read would accept it.
    { printf '%s' "$json"; head -c 60000000 /dev/zero | tr '\0' ' '; printf x; } >g.json
    (ulimit -v 40000; "$quorvex" g.json -o out 2>err); status=$?
    expect_status 1
    expect_stderr '^quorvex: g\.json: cannot read: not enough memory$'
    expect_folder ""
    ;;
memory_limit_while_parsing)
    skip_when_sanitized
    # 16 MB of JSON, but eight million values of 16 bytes each once parsed.
    { printf '{"class": "T", "methods": [{"name": "M"}], "x": ['; yes 0, | head -n 8000000 | tr -d '\n'; printf '0]}'; } >a.json
    (ulimit -v 100000; "$quorvex" a.json -o out 2>err); status=$?
    expect_status 1
    expect_stderr '^quorvex: a\.json: not enough memory$'
    expect_folder ""
    ;;
deeply_nested_under_a_memory_limit)
    skip_when_sanitized
    # 16 MB of arrays, each inside the one before.
    { printf '{"class": "T", "methods": [{"name": "M"}], "x": '; head -c 16000000 /dev/zero | tr '\0' '['; } >a.json
    (ulimit -v 100000; "$quorvex" a.json -o out 2>err); status=$?
    expect_status 2
    expect_stderr '^a\.json:1:56: error: x(\[0\]){6}: arrays and objects nested more than 8 deep; a description nests 5 deep at most \[invalid-json\]$'
    expect_folder ""
    ;;
memory_limit_while_updating | memory_limit_while_importing | memory_limit_while_documenting)
    skip_when_sanitized
    # A class file of 35 MB, edited by hand, which a limit lets be read but
    # not merged, imported or documented whole.
    make_big_class
    edit_by_hand out/Big.asm
    cp out/Big.asm before.asm
    if [ "$case" = memory_limit_while_updating ]; then
        (ulimit -v 120000; "$quorvex" big.json -o out --update >/dev/null 2>err); status=$?
    elif [ "$case" = memory_limit_while_importing ]; then
        (ulimit -v 60000; "$quorvex" import out/Big.asm >/dev/null 2>err); status=$?
    else
        (ulimit -v 60000; "$quorvex" doc out/Big.asm -o out/html >/dev/null 2>err); status=$?
    fi
    expect_status 1
    expect_stderr '^quorvex: out/Big\.asm: (not enough memory|cannot read: .+)$'
    cmp -s out/Big.asm before.asm || fail "Big.asm was changed"
    ;;
memory_limit_fits_an_update)
    skip_when_sanitized
    # The class file of 35 MB unchanged, then edited by hand: under a limit
    # of 200 MB the update finds nothing to change (it needed over 250 MB).
    make_big_class
    for file in unchanged edited; do
        [ "$file" = edited ] && edit_by_hand out/Big.asm
        cp out/Big.asm before.asm
        (ulimit -v 200000; "$quorvex" big.json -o out --update >stdout 2>err); status=$?
        expect_status 0
        grep -qx 'out/Big\.asm: unchanged' stdout || fail "the update of the $file file did not find it unchanged"
        cmp -s out/Big.asm before.asm || fail "Big.asm was changed"
    done
    ;;
memory_limit_over_an_existing_file)
    skip_when_sanitized
    # Writing over the class file of 35 MB, unchanged and then with a line
    # added at its end, may take a quarter of its size more than writing it
    # anew: first the least limit that writes it anew is found, to a MiB.
    make_big_class
    cp out/Big.asm before.asm
    low=0 high=1048576
    while [ $((high - low)) -gt 1024 ]; do
        mid=$(((low + high) / 2))
        rm -rf fresh
        if (ulimit -v $mid; "$quorvex" big.json -o fresh >/dev/null 2>&1); then high=$mid; else low=$mid; fi
    done
    limit=$((high + $(stat -c %s before.asm) / 4096))
    for file in unchanged changed; do
        [ "$file" = changed ] && echo "; by hand" >>out/Big.asm
        touch -d '2001-01-01 00:00' out/Big.asm
        (ulimit -v $limit; "$quorvex" big.json -o out >/dev/null 2>err); status=$?
        expect_status 0
        cmp -s out/Big.asm before.asm || fail "the $file Big.asm is not what the description generates"
        old=$(find out/Big.asm ! -newermt '2001-01-02')
        [ "$file" = unchanged ] && [ -z "$old" ] && fail "the unchanged Big.asm was written (limit $limit KiB)"
        [ "$file" = changed ] && [ -n "$old" ] && fail "the changed Big.asm was not written"
    done
    ;;
memory_limit_with_unended_texts)
    skip_when_sanitized
    # 400,000 "#DESCRIPTION:" tags that never end: 7 MB, each tag a warning.
    # Holding every warning as its message took over 80 MB.
    "$quorvex" "$point" -o out >/dev/null 2>err || fail "the class file was not made"
    awk '{ print } /\.\.$/ && !done { for (i = 0; i < 400000; i++) print "; #DESCRIPTION: x"; done = 1 }' \
        out/Point.asm >unended.asm
    for command in import doc; do
        (ulimit -v 60000; "$quorvex" "$command" unended.asm -o "out/$command" >/dev/null 2>err); status=$?
        expect_status 0
        [ "$(grep -c '^unended\.asm:[0-9]*: warning: the #DESCRIPTION text does not end' err)" = 400000 ] ||
            fail "$command did not give the 400000 warnings"
    done
    ;;
file_size_limit)
    echo "an older file" >out/Point.asm
    # Point.asm is over 5 KiB; past the limit the write fails with EFBIG
    # rather than SIGXFSZ ending the run.
    (ulimit -f 2; exec "$quorvex" "$point" -o out 2>err); status=$?
    expect_status 1
    expect_stderr '^quorvex: cannot write out/Point\.asm: File too large$'
    expect_folder "Point.asm "
    [ "$(cat out/Point.asm)" = "an older file" ] || fail "Point.asm was changed"
    ;;
*)
    fail "no such case"
    ;;
esac
rm -f ./*.json
echo "$case: passed"
