# SPDX-License-Identifier: GPL-3.0-or-later
# Checks shared by the install test and the Debian package check: source this file.
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# expect_link LINK TARGET: LINK is a symbolic link whose text is exactly TARGET.
expect_link() {
    [ -L "$1" ] || fail "$1 is not a symbolic link"
    [ "$(readlink "$1")" = "$2" ] || fail "$1 points to $(readlink "$1"), not $2"
}

# program_subdir BUILD_DIR: the program directory below the prefix, as the build installs it.
program_subdir() {
    sed -n 's/^CORVALENT_INSTALL_PROGRAM_DIR:INTERNAL=//p' "$1/CMakeCache.txt"
}

# check_program_dir ROOT PREFIX SUBDIR: the files below ROOT of a tree installed for PREFIX
# with its program directory in PREFIX/SUBDIR.
check_program_dir() {
    local root=$1 prefix=$2 subdir=$3
    local program_dir=$root$prefix/$subdir
    local up
    up=$(sed 's|[^/][^/]*|..|g' <<<"$subdir")
    for program in corvalent corvalent-run; do
        [ -f "$program_dir/$program" ] && [ -x "$program_dir/$program" ] || fail "$program_dir/$program missing"
        expect_link "$root$prefix/bin/$program" "../$subdir/$program"
    done
    # The manual lives with the documentation; the program folder links to it.
    local doc=$root$prefix/share/doc/corvalent
    head -c 5 "$doc/CorvalentHelp.pdf" | grep -q '^%PDF-' || fail "no manual in $doc"
    expect_link "$program_dir/CorvalentHelp.pdf" "$up/share/doc/corvalent/CorvalentHelp.pdf"
    [ "$(ls "$program_dir" | sort | tr '\n' ' ')" = "CorvalentHelp.pdf corvalent corvalent-run zip.exe " ] \
        || fail "unexpected files in $program_dir: $(ls "$program_dir")"
    grep -q "^License: GPL-3.0-or-later$" "$doc/copyright" || fail "no licence in $doc/copyright"
    zcat "$doc/changelog.gz" | head -1 | grep -q '^corvalent (' || fail "no changelog in $doc"
    for page in corvalent corvalent-run; do
        zcat "$root$prefix/share/man/man1/$page.1.gz" | grep -q "^\.TH $(tr a-z A-Z <<<"$page") 1" \
            || fail "no man page for $page"
    done

    local id=io.github.corvalent.Corvalent
    local desktop=$root$prefix/share/applications/$id.desktop
    grep -qx "Exec=corvalent %F" "$desktop" || fail "Exec line of $desktop"
    grep -qx "MimeType=application/x-corvalent-jobs;" "$desktop" || fail "MimeType line of $desktop"
    grep -qx "Icon=$id" "$desktop" || fail "Icon line of $desktop"
    grep -qx "Categories=Utility;Archiving;" "$desktop" || fail "categories of $desktop"
    local metainfo=$root$prefix/share/metainfo/$id.metainfo.xml
    grep -q "<id>$id</id>" "$metainfo" || fail "id of $metainfo"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "launchable of $metainfo"
    grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" || fail "licence of $metainfo"
    grep -q 'glob pattern="\*.zal"' "$root$prefix/share/mime/packages/$id.xml" || fail "no job file type"
    local icons=$root$prefix/share/icons/hicolor
    grep -q "<svg" "$icons/scalable/apps/$id.svg" || fail "no SVG icon"
    for size in 16 24 32 48 64 128 256; do
        [ "$(python3 "$(dirname "${BASH_SOURCE[0]}")/png-size.py" "$icons/${size}x${size}/apps/$id.png")" \
            = "${size}x${size}" ] || fail "icon ${size}x${size}"
    done
}

# expect_schedule_runner RUNNER_LINK JOBFILE: the crontab line RUNNER_LINK prints when no user
# session answers names RUNNER_LINK itself (the path that stays), not the program directory.
expect_schedule_runner() {
    local runner=$1 job=$2
    local no_session
    no_session=$(mktemp -d)
    printf '#!/bin/sh\necho "Failed to connect to bus" >&2\nexit 1\n' >"$no_session/systemctl"
    chmod +x "$no_session/systemctl"
    local said
    said=$(PATH="$no_session:$PATH" "$runner" --schedule daily "$job" 2>/dev/null || true)
    rm -rf "$no_session"
    # Words with a blank are single-quoted (the test paths hold no quote).
    local words=()
    local word
    for word in "$runner" "$job"; do
        [[ "$word" =~ ^[A-Za-z0-9@%+=:,./_-]+$ ]] && words+=("$word") || words+=("'$word'")
    done
    grep -qxF "0 0 * * * ${words[*]}" <<<"$said" || fail "the crontab line of $runner does not start it through bin: $said"
}
