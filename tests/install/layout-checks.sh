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

# check_program_dir ROOT PREFIX: the files below ROOT of a tree installed for PREFIX.
check_program_dir() {
    local root=$1 prefix=$2
    local program_dir=$root$prefix/lib/corvalent
    for program in corvalent corvalent-run; do
        [ -f "$program_dir/$program" ] && [ -x "$program_dir/$program" ] || fail "$program_dir/$program missing"
        expect_link "$root$prefix/bin/$program" "../lib/corvalent/$program"
    done
    head -c 5 "$program_dir/CorvalentHelp.pdf" | grep -q '^%PDF-' || fail "no manual in $program_dir"
    [ "$(ls "$program_dir" | sort | tr '\n' ' ')" = "CorvalentHelp.pdf corvalent corvalent-run zip.exe " ] \
        || fail "unexpected files in $program_dir: $(ls "$program_dir")"

    local desktop=$root$prefix/share/applications/org.example.corvalent.desktop
    grep -qx "Exec=$prefix/bin/corvalent" "$desktop" || fail "Exec line of $desktop does not follow the prefix"
    grep -qx "Categories=Utility;Archiving;" "$desktop" || fail "categories of $desktop"
    [ -f "$root$prefix/share/metainfo/org.example.corvalent.metainfo.xml" ] || fail "no metainfo"
    local icons=$root$prefix/share/icons/hicolor
    grep -q "<svg" "$icons/scalable/apps/org.example.corvalent.svg" || fail "no SVG icon"
    for size in 16 24 32 48 64 128 256; do
        [ "$(python3 "$(dirname "${BASH_SOURCE[0]}")/png-size.py" "$icons/${size}x${size}/apps/org.example.corvalent.png")" \
            = "${size}x${size}" ] || fail "icon ${size}x${size}"
    done
}
