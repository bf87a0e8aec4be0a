#!/bin/sh
# include_layers.sh -- the layers of the source tree, read from every
# #include "..." of its .cpp and .h files: platform/ includes only
# platform/; the game's folders (game, players, questions, screen, media,
# support) include neither backends/, tools/ nor tests/, nor a header of
# platform/ whose opening comment says it is "Not for the game" (the
# machine's side, kept for backends, tools and tests); and no file
# includes itself through others. Each fault is a line naming the file
# and line.
#
#   include_layers.sh SOURCE_DIR
#
# A name is looked for as the compiler looks: beside the including file,
# then from the top of the tree, then from tests/ (the tests' own
# include folder). A name found in none is not ours and is passed over.
set -eu
cd "$1"
folders=
for folder in game players questions screen media support platform \
    backends tools tests; do
    [ ! -d $folder ] || folders="$folders $folder"
done
[ -n "$folders" ] || { echo "FAIL: no sources in $1"; exit 1; }
files=$(find $folders \( -name node_modules -prune \) -o \
    \( -name '*.cpp' -o -name '*.h' \) -type f -print | sort)
[ -n "$files" ] || { echo "FAIL: no sources in $1"; exit 1; }
{
    printf '%s\n' $files
    echo "--"
    # the headers of platform/ that are not for the game
    for header in $(printf '%s\n' $files | grep '^platform/.*\.h$'); do
        if sed -n '/^\/\//!q;s|^// *||;p' "$header" | tr '\n' ' ' |
            grep -q 'Not for the game'; then
            echo "$header"
        fi
    done
    echo "--"
    # file:line:text of each quoted include
    grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' $files || true
} | awk '
function top(path)
{
    return substr(path, 1, index(path, "/") - 1)
}
function is_game(folder)
{
    return folder == "game" || folder == "players" ||
        folder == "questions" || folder == "screen" ||
        folder == "media" || folder == "support"
}
# The path with its "." and ".." parts taken out.
function tidy(path,    n, part, i, out, kept, k)
{
    n = split(path, part, "/")
    k = 0
    for (i = 1; i <= n; i++) {
        if (part[i] == "." || part[i] == "")
            continue
        if (part[i] == ".." && k > 0) {
            k--
            continue
        }
        kept[++k] = part[i]
    }
    out = ""
    for (i = 1; i <= k; i++)
        out = out (i > 1 ? "/" : "") kept[i]
    return out
}
function resolve(from, name,    dir, p)
{
    dir = from
    sub(/[^\/]*$/, "", dir)
    p = tidy(dir name)
    if (p in ours)
        return p
    p = tidy(name)
    if (p in ours)
        return p
    p = tidy("tests/" name)
    if (p in ours)
        return p
    return ""
}
function fail(text)
{
    print "FAIL: " text
    status = 1
}
# Depth first from f; a file met again while it is still on the path is
# a cycle, told from that file round to it again.
function visit(f,    k, t, i, text)
{
    state[f] = 1
    path[++depth] = f
    for (k = 1; k <= edges[f]; k++) {
        t = edge_to[f, k]
        step[depth] = edge_line[f, k]
        if (state[t] == 1) {
            text = ""
            for (i = depth; path[i] != t; i--)
                ;
            for (; i <= depth; i++)
                text = text path[i] ":" step[i] " includes " \
                    (i < depth ? path[i + 1] : t) (i < depth ? ", " : "")
            fail("an include cycle: " text)
        } else if (state[t] == 0) {
            visit(t)
        }
    }
    depth--
    state[f] = 2
}
$0 == "--" && listed < 2 { listed++; next }
listed == 0 { ours[$0] = 1; order[++count] = $0; next }
listed == 1 { machine_side[$0] = 1; next }
{
    file = $0
    sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest
    sub(/:.*/, "", line)
    name = rest
    sub(/^[^"]*"/, "", name)
    sub(/".*/, "", name)
    to = resolve(file, name)
    if (to == "")
        next
    where = file ":" line ": includes " to
    if (top(file) == "platform" && top(to) != "platform")
        fail(where "; platform/ includes only platform/")
    if (is_game(top(file)) &&
        (top(to) == "backends" || top(to) == "tools" || top(to) == "tests"))
        fail(where "; the game includes no " top(to) "/")
    if (is_game(top(file)) && (to in machine_side))
        fail(where "; it is not for the game")
    edges[file]++
    edge_to[file, edges[file]] = to
    edge_line[file, edges[file]] = line
}
END {
    for (i = 1; i <= count; i++)
        if (state[order[i]] == 0)
            visit(order[i])
    if (!status)
        print "PASS"
    exit status
}'
