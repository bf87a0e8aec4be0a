# saved_player.sh -- sourced by the scripts that play a real program:
# saved_resumable HOW [FILE [MONTH]] checks that the player file FILE
# ($work/xdg/deportment/plr1.toe unless told) is saved as a quit,
# resumable at MONTH (1 unless told); fail is the caller's.
saved_resumable()
{
    file=${2:-"$work/xdg/deportment/plr1.toe"}
    [ "$(stat -c %s "$file" 2>/dev/null)" = 641 ] || fail "$1: no player file"
    resumable=$(od -An -t d2 -j 19 -N 2 "$file" | tr -d ' ')
    month=$(od -An -t d2 -j 33 -N 2 "$file" | tr -d ' ')
    [ "$resumable" = 1 ] || fail "$1: resumable is $resumable"
    [ "$month" = "${3:-1}" ] || fail "$1: month is $month"
}
