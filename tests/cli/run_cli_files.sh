#!/usr/bin/env bash
# The files a command reads and writes, where a POSIX system can make them
# awkward: links, pipes, devices, the file-size limit and a closed standard
# output. One table of cases per command.
# Usage: run_cli_files.sh QUORVEX EXAMPLES FIXTURES INPUTS WORK COMMAND DURING_WRITE
# DURING_WRITE is the library that runs $QUORVEX_RUN_DURING_WRITE while a run
# writes (run_during_write.cpp).
set -u
quorvex=$1 examples=$2 fixtures=$3 inputs=$4 work=$5 command=$6 during_write=$7
point=$examples/point.json
scale=$inputs/point_scale.json
filled=$fixtures/point_filled.asm
circle=$inputs/many/circle.json
rm -rf "$work" && mkdir -p "$work" || exit 1
failures=0

# A row: NAME STATUS STDERR SETUP ARGS CHECK. SETUP and CHECK are run in the
# case's own folder, which holds the empty folder out; ARGS follow the
# program's name there. STDERR is an extended regular expression, or empty
# for an empty standard error. Each row runs in a shell of its own, so that
# a limit it sets stays there.
row() {
    ( run_row "$@" ) || failures=$((failures + 1))
}

run_row() {
    local name=$1 want=$2 stderr=$3 setup=$4 args=$5 check=$6 status
    local folder=$work/$name
    mkdir -p "$folder/out" && cd "$folder" || exit 1
    if ! eval "$setup"; then
        echo "$name: skipped, cannot set up"
        return
    fi
    # A pipe would make a run that reads it wait for ever.
    eval "timeout 60 \"\$quorvex\" $args" >stdout 2>err
    status=$?
    local problems=()
    [ "$status" -eq "$want" ] || problems+=("exit status $status, expected $want")
    if [ -z "$stderr" ]; then
        [ -s err ] && problems+=("standard error is not empty")
    else
        grep -Eq -- "$stderr" err || problems+=("standard error does not match \"$stderr\"")
    fi
    eval "$check" || problems+=("the check failed: $check")
    if [ ${#problems[@]} -gt 0 ]; then
        echo "$name: FAILED"
        printf '  %s\n' "${problems[@]}"
        echo "  standard error:"
        head -c 2000 err | sed 's/^/    /'
        return 1
    fi
    echo "$name: passed"
}

link_to_real='mkdir real && cp "$filled" real/Point.asm && ln -s ../real/Point.asm out/Point.asm'
link_kept='[ -L out/Point.asm ] && [ "$(readlink out/Point.asm)" = ../real/Point.asm ]'
null_device='mknod out/Point.asm c 1 3'
still_a_device='[ -c out/Point.asm ] && [ "$(ls -A out)" = Point.asm ]'
pipe='mkfifo out/Point.asm'
still_a_pipe='[ -p out/Point.asm ] && [ "$(ls -A out)" = Point.asm ]'
older='echo "an older file" >out/Point.asm'
older_kept='[ "$(cat out/Point.asm)" = "an older file" ] && [ "$(ls -A out)" = Point.asm ]'
shape_json='echo "{\"class\": \"Shape\", \"methods\": [{\"name\": \"Draw\"}]}" >shape.json'
shape_links_to_point='cp "$filled" out/Point.asm && ln -s Point.asm out/Shape.asm && '"$shape_json"
# Methods Aa and Bb in out/Point.asm, and a description where they are Bb and Cc.
chain='printf "{\"class\": \"Point\", \"methods\": [{\"name\": \"Aa\"}, {\"name\": \"Bb\"}]}" >ab.json && "$quorvex" ab.json -o out >/dev/null && printf "{\"class\": \"Point\", \"methods\": [{\"name\": \"Bb\"}, {\"name\": \"Cc\"}]}" >bc.json'
# The filled Point.asm with Move's procedure moved above the destructor's by hand.
filled_with_move_first() {
    python3 - "$filled" <<'EOF_PY'
import sys
text = open(sys.argv[1]).read()
start = text.rfind("; --===", 0, text.index("; #METHOD:      Move"))
end = text.index("Poin_Move_Funct  ENDP\n\n") + len("Poin_Move_Funct  ENDP\n\n")
block, rest = text[start:end], text[:start] + text[end:]
at = rest.rfind("; --===", 0, rest.index("; #METHOD:      destructor"))
sys.stdout.write(rest[:at] + block + rest[at:])
EOF_PY
}
move_first='filled_with_move_first >moved.asm && cp moved.asm out/Point.asm'
# Under --strict a later description that fails at its write writes nothing of the earlier ones.
nothing_of_circle='[ ! -e out/Circle.asm ]'
many_methods='{ printf "{\"class\": \"Big\", \"methods\": ["; for i in $(seq 60); do printf "{\"name\": \"Method$i\"},"; done; printf "{\"name\": \"Last\"}]}"; } >big.json'
# Another program at work at the worst moments of a run (run_during_write.cpp).
meanwhile='export LD_PRELOAD="$during_write"; export QUORVEX_RUN_DURING_WRITE'
before_rename='export LD_PRELOAD="$during_write"; export QUORVEX_RUN_BEFORE_RENAME'
# A pipe put in the place of the file NAME once it has been looked at.
pipe_swapped_in() {
    echo "export LD_PRELOAD=\"\$during_write\" QUORVEX_OPENING=$1 QUORVEX_RUN_BEFORE_OPENING=\"rm $1 && mkfifo $1\""
}
# A folder where no file can be made, not even by root.
immutable_out='chattr +i out'
mutable_again='chattr -i out'
# Past the limit the kernel would end the run with SIGXFSZ.
size_limit='ulimit -f 2'

case $command in
generate)
    row link_followed 0 '' "$link_to_real" '"$point" -o out' \
        "$link_kept"' && cmp -s real/Point.asm "$fixtures/point.asm"'
    row device_refused 2 'out/Point\.asm: neither a regular file nor a link to one; left as it is$' \
        "$null_device" '"$point" -o out' "$still_a_device"
    row pipe_refused 2 'out/Point\.asm: neither a regular file nor a link to one' "$pipe" '"$point" -o out' \
        "$still_a_pipe"
    row link_to_a_device_refused 2 'out/Point\.asm: neither a regular file nor a link to one' \
        'ln -s /dev/null out/Point.asm' '"$point" -o out' '[ "$(readlink out/Point.asm)" = /dev/null ]'
    row pipe_swapped_in_refused 2 '^quorvex: p\.json: not a regular file' \
        'cp "$point" p.json && '"$(pipe_swapped_in p.json)" 'p.json -o out' '[ -p p.json ] && [ -z "$(ls -A out)" ]'
    row given_twice_through_a_link_taken_once 0 '' 'ln -s "$point" p.json' '"$point" p.json -o out' \
        'cmp -s out/Point.asm "$fixtures/point.asm" && [ "$(wc -l <stdout)" -eq 1 ]'
    row output_folder_a_dangling_link 1 \
        '^quorvex: gone: cannot create the folder: a link to nowhere/else, which does not exist$' \
        'ln -s nowhere/else gone' '"$point" -o gone' '[ -L gone ] && [ ! -e nowhere ]'
    row output_folder_under_a_dangling_link 1 \
        '^quorvex: gone/sub: cannot create the folder: gone is a link to nowhere, which does not exist$' \
        'ln -s nowhere gone' '"$point" -o gone/sub' '[ -L gone ] && [ ! -e nowhere ]'
    row write_failure_names_the_file 1 '^quorvex: cannot write out/Point\.asm: Operation not permitted$' \
        "$immutable_out" '"$point" -o out' "$mutable_again"' && [ -z "$(ls -A out)" ]'
    row outputs_that_are_one_file_are_same_class 0 'shape\.json:[0-9:]*: warning: .*out/Point\.asm.*\[same-class\]' \
        "$shape_links_to_point" '"$point" shape.json -o out' '[ -L out/Shape.asm ]'
    row strict_folder_in_the_way 2 'out/Point\.asm: neither a regular file nor a link to one' \
        'mkdir out/Point.asm' '"$circle" "$point" -o out --strict' "$nothing_of_circle"' && [ -d out/Point.asm ]'
;;
update)
    row link_followed 0 '' "$link_to_real" '"$scale" -o out --update' \
        "$link_kept"' && cmp -s real/Point.asm "$fixtures/point_scale_updated.asm"'
    for form in update check diff; do
        row "pipe_refused_by_$form" 2 '^quorvex: out/Point\.asm: not a regular file$' "$pipe" \
            "\"\$point\" -o out --$form" "$still_a_pipe"
        row "endless_device_refused_by_$form" 2 '^quorvex: out/Point\.asm: not a regular file$' \
            'ln -s /dev/zero out/Point.asm' "\"\$point\" -o out --$form" '[ "$(readlink out/Point.asm)" = /dev/zero ]'
    done
    row oversized_file_refused 2 '^quorvex: out/Point\.asm: larger than 1 GiB, the most a class file may have$' \
        'truncate -s $((1024 * 1024 * 1024 + 1)) out/Point.asm' '"$point" -o out --update' \
        '[ "$(stat -c %s out/Point.asm)" -eq $((1024 * 1024 * 1024 + 1)) ]'
    row file_too_large 1 '^quorvex: cannot write out/Point\.asm: File too large$' \
        "cp \"\$filled\" out/Point.asm; $size_limit" '"$scale" -o out --update' \
        'cmp -s out/Point.asm "$filled" && [ "$(ls -A out)" = Point.asm ]'
    # An edit saved, or another update of the file, while the new file is written.
    row edit_saved_meanwhile_kept 1 '^quorvex: out/Point\.asm: changed since it was read; nothing was written$' \
        'cp "$filled" out/Point.asm && '"$meanwhile"'="echo \"; saved meanwhile\" >>out/Point.asm"' \
        '"$scale" -o out --update' \
        '{ cat "$filled"; echo "; saved meanwhile"; } | cmp -s - out/Point.asm && [ "$(ls -A out)" = Point.asm ]'
    row other_update_meanwhile_kept 1 '^quorvex: out/Point\.asm: changed since it was read; nothing was written$' \
        'cp "$filled" out/Point.asm && '"$meanwhile"'="\"$quorvex\" \"$inputs/point_without_move.json\" -o out --update >/dev/null 2>&1"' \
        '"$scale" -o out --update' \
        'cmp -s out/Point.asm "$inputs/point_move_kept.asm" && [ "$(ls -A out)" = Point.asm ]'
    row file_made_meanwhile_kept 1 '^quorvex: out/Point\.asm: made by someone else since it was found missing; nothing was written$' \
        "$meanwhile"'="cp \"$filled\" out/Point.asm"' '"$point" -o out --update' \
        'cmp -s out/Point.asm "$filled" && [ "$(ls -A out)" = Point.asm ]'
    # The same at the last moment: after the checks, just before the new file takes the old one's place.
    edited='{ cat "$filled"; echo "; saved meanwhile"; } | cmp -s - out/Point.asm && [ "$(ls -A out)" = Point.asm ]'
    row edit_saved_in_place_before_the_rename_kept 1 \
        '^quorvex: out/Point\.asm: changed since it was read; nothing was written$' \
        'cp "$filled" out/Point.asm && '"$before_rename"'="echo \"; saved meanwhile\" >>out/Point.asm"' \
        '"$scale" -o out --update' "$edited"
    row edit_saved_by_rename_before_the_rename_kept 1 \
        '^quorvex: out/Point\.asm: changed since it was read; nothing was written$' \
        'cp "$filled" out/Point.asm && '"$before_rename"'="{ cat out/Point.asm; echo \"; saved meanwhile\"; } >saved && mv saved out/Point.asm"' \
        '"$scale" -o out --update' "$edited"
    row file_made_before_the_rename_kept 1 \
        '^quorvex: out/Point\.asm: made by someone else since it was found missing; nothing was written$' \
        "$before_rename"'="cp \"$filled\" out/Point.asm"' '"$point" -o out --update' \
        'cmp -s out/Point.asm "$filled" && [ "$(ls -A out)" = Point.asm ]'
    row unchanged_file_replaced 0 '' "cp \"\$filled\" out/Point.asm && $before_rename=true" '"$scale" -o out --update' \
        'cmp -s out/Point.asm "$fixtures/point_scale_updated.asm" && [ "$(ls -A out)" = Point.asm ]'
    row written_but_not_printed 0 '^quorvex: warning: wrote out/Point\.asm, but cannot print its path to standard output' \
        'cp "$filled" out/Point.asm' '"$scale" -o out --update >&-' \
        'cmp -s out/Point.asm "$fixtures/point_scale_updated.asm"'
    row file_of_another_class_refused 2 'out/Shape\.asm:39: .*the class "Point", not "Shape"' \
        "$shape_links_to_point" 'shape.json -o out --update' 'cmp -s out/Point.asm "$filled" && [ -L out/Shape.asm ]'
    row renames_in_any_order 0 '' "$chain" 'bc.json -o out --update --rename Aa=Bb --rename Bb=Cc' \
        'grep -q "Poin_Cc_Funct  PROC" out/Point.asm && ! grep -q Poin_Aa out/Point.asm'
    row rename_given_twice 0 '' "$chain" 'bc.json -o out --update --rename Bb=Cc --rename Aa=Bb --rename Bb=Cc' \
        'grep -q "Poin_Cc_Funct  PROC" out/Point.asm'
    row rename_of_two_names_to_one_refused 2 'two names cannot both become "Cc"' "$chain" \
        'bc.json -o out --update --rename Aa=Cc --rename Bb=Cc' '! grep -q Poin_Cc out/Point.asm'
    row reordered_procedures_unchanged 0 '' "$move_first" '"$point" -o out --update --check' \
        'cmp -s out/Point.asm moved.asm'
    row reordered_procedures_kept 0 '' "$move_first" '"$scale" -o out --update' \
        '[ "$(grep -o "^Poin_[a-zA-Z]*_Funct  PROC" out/Point.asm | tr "\n" " ")" = "Poin_Move_Funct  PROC Poin_Scale_Funct  PROC Poin_destructor_Funct  PROC Poin_getX_Funct  PROC Poin_setX_Funct  PROC " ]'
    row strict_conflict_in_a_later_update 2 'conflict in <declarations>' \
        'cp "$fixtures/point_typedef_edited.asm" out/Point.asm' \
        '"$circle" "$inputs/point_word_move.json" -o out --update --strict' \
        "$nothing_of_circle"' && cmp -s out/Point.asm "$fixtures/point_typedef_edited.asm"'
    row strict_kept_procedure_in_a_later_update 2 'with --strict, nothing was written for any description' \
        'cp "$filled" out/Point.asm' '"$circle" "$inputs/point_without_move.json" -o out --update --strict' \
        "$nothing_of_circle"' && cmp -s out/Point.asm "$filled"'
    row unchanged_but_not_said 0 '^quorvex: warning: out/Point\.asm is unchanged, but cannot say so to standard output' \
        'cp "$filled" out/Point.asm' '"$point" -o out --update >/dev/full' 'cmp -s out/Point.asm "$filled"'
    ;;
import)
    row endless_device_refused 2 '^quorvex: /dev/zero: not a regular file$' '' 'import /dev/zero' '[ ! -s stdout ]'
    row pipe_refused 2 '^quorvex: pipe\.asm: not a regular file$' 'mkfifo pipe.asm' 'import pipe.asm' '[ -p pipe.asm ]'
    row pipe_swapped_in_refused 2 '^quorvex: p\.asm: not a regular file$' \
        'cp "$fixtures/point.asm" p.asm && '"$(pipe_swapped_in p.asm)" 'import p.asm' '[ -p p.asm ] && [ ! -s stdout ]'
    row output_link_followed 0 '' 'mkdir real && echo old >real/point.json && ln -s ../real/point.json out/point.json' \
        'import "$fixtures/point.asm" -o out/point.json' \
        '[ -L out/point.json ] && cmp -s real/point.json "$fixtures/point_imported.json"'
    row write_failure_names_the_file 1 '^quorvex: cannot write out/point\.json: Operation not permitted$' \
        "$immutable_out" 'import "$fixtures/point.asm" -o out/point.json' "$mutable_again"' && [ -z "$(ls -A out)" ]'
    row output_device_refused 2 'out/point\.json: neither a regular file nor a link to one; left as it is$' \
        'mknod out/point.json c 1 3' 'import "$fixtures/point.asm" -o out/point.json' '[ -c out/point.json ]'
    # A description of sixty methods, larger than the limit.
    row file_too_large 1 '^quorvex: cannot write out/point\.json: File too large$' \
        "$many_methods"' && "$quorvex" big.json --stdout >big.asm && echo old >out/point.json && ulimit -f 1' \
        'import big.asm -o out/point.json' \
        '[ "$(cat out/point.json)" = old ] && [ "$(ls -A out)" = point.json ]'
    row written_but_not_printed 0 '^quorvex: warning: wrote out/point\.json, but cannot print its path to standard output' \
        '' 'import "$fixtures/point.asm" -o out/point.json >/dev/full' 'cmp -s out/point.json "$fixtures/point_imported.json"'
    ;;
doc)
    row endless_device_refused 2 '^quorvex: /dev/zero: not a regular file$' '' 'doc /dev/zero -o out' '[ -z "$(ls -A out)" ]'
    row pipe_refused 2 '^quorvex: pipe\.asm: not a regular file$' 'mkfifo pipe.asm' 'doc pipe.asm -o out' \
        '[ -z "$(ls -A out)" ]'
    row page_link_followed 0 '' 'mkdir real && echo old >real/Point.html && ln -s ../real/Point.html out/Point.html' \
        'doc "$fixtures/point.asm" -o out' '[ -L out/Point.html ] && grep -q "Class <code>Point</code>" real/Point.html'
    row page_device_refused 2 'out/Point\.html: neither a regular file nor a link to one; left as it is$' \
        'mknod out/Point.html c 1 3' 'doc "$fixtures/point.asm" -o out' \
        '[ -c out/Point.html ] && [ "$(ls -A out)" = Point.html ]'
    # The class page is larger than the limit: no index may link to it.
    row file_too_large_writes_no_index 1 '^quorvex: cannot write out/[A-Za-z.]+: File too large$' 'ulimit -f 1' \
        'doc "$fixtures/point_documented.asm" -o out' '[ ! -e out/index.html ]'
    row written_but_not_printed 0 '^quorvex: warning: wrote out/index\.html, but cannot print its path to standard output' \
        '' 'doc "$fixtures/point.asm" -o out >/dev/full' '[ -s out/index.html ] && [ -s out/Point.html ]'
    ;;
*)
    echo "no such command: $command"
    exit 1
    ;;
esac
[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
