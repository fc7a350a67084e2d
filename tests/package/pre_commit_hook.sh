#!/usr/bin/env bash
# Runs the hook quorvex-check of the repository through Debian's pre-commit
# (try-repo) in a scratch repository, its class files beside the descriptions: a stale class file fails it and shows
# the diff; a current one, hand edits included, passes.
#
#   pre_commit_hook.sh QUORVEX REPOSITORY WORK_FOLDER
set -euo pipefail
quorvex=$1 repository=$2 work=$3
command -v pre-commit >/dev/null || { echo "no pre-commit: skipped"; exit 77; }
git -C "$repository" rev-parse --git-dir >/dev/null 2>&1 || { echo "$repository is no git repository: skipped"; exit 77; }

fail() { echo "pre-commit hook: $*" >&2; cat "$work/hook.log" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/bin" "$work/project"
ln -s "$(realpath "$quorvex")" "$work/bin/quorvex"
export PATH="$work/bin:$PATH" PRE_COMMIT_HOME="$work/cache" GIT_CONFIG_GLOBAL="$work/gitconfig"
git config --global user.email test@example.org
git config --global user.name test
git config --global init.defaultBranch main
cd "$work/project"
git init -q
cp "$repository/examples/point.json" point.json
quorvex point.json >/dev/null
git add point.json Point.asm
git commit -qm "Point"
hook() { pre-commit try-repo "$repository" quorvex-check --files point.json --verbose >"$work/hook.log" 2>&1; }

hook || fail "a current class file fails the hook"

# A hand edit in a procedure is kept by --update: still current.
sed -i 's/^Poin_Move_Funct  PROC.*$/&\n   ; moved by hand/' Point.asm
git add Point.asm
hook || fail "a hand-edited but current class file fails the hook"

# A description changed without its class file: stale.
sed -i 's/"Moves the point"/"Moves the point by a distance"/' point.json
git add point.json
if hook; then fail "a stale class file passes the hook"; fi
grep -q '^+      CMETHOD Move    ; Moves the point by a distance' "$work/hook.log" || fail "the hook shows no diff"

quorvex point.json --update >/dev/null
git add Point.asm
hook || fail "the class file brought up to date fails the hook"
grep -q "; moved by hand" Point.asm || fail "the update lost the hand edit"
echo "The hook refuses a stale class file with its diff and lets a current one through."
