#!/bin/sh
# term_play.sh -- the terminal game played in tmux as a player would.
#
#   term_play.sh DEPORTMENT_TERM drawn|read
#
# drawn: a terminal too small is told the size the game needs and the
# game comes up when it grows; from the roster through a Practice quiz
# the highlight moves with the cursor keys, and a remark follows an
# answer; a hang-up or Ctrl-\ during a Game saves it as a quit would; the
# terminal is put back after the game ends and after a crash.
# read: a Practice quiz played in the reading mode leaves a transcript
# that reads as lines of plain text, each text once, also after the
# Continue/Quit box has covered some of them.
#
# Each run has a tmux server of its own, a fresh player folder and TERM
# set here; nothing of the home folder or the calling terminal is used.
# Every step waits on what the pane shows or the transcript holds, never
# for a set time: a key goes once the screen it answers is seen, which the
# game shows only after it has emptied the keyboard for it.
set -eu
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
what=$2
command -v tmux >/dev/null || { echo "missing tmux"; exit 1; }

work=$(mktemp -d /tmp/deportment-term-XXXXXX)
export TERM=xterm-256color
T="tmux -L deportment-term-$$ -f /dev/null"
cleanup()
{
    $T kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail()
{
    echo "FAIL: $*"
    $T capture-pane -p 2>/dev/null || true
    exit 1
}

# start WIDTH HEIGHT ARGS: the game in a pane of its own; the pane's
# shell writes the game's pid, then how it ended and the terminal's modes.
start()
{
    # The last game saves when its terminal goes: let it finish first.
    old=
    [ -s "$work/pid" ] && old=$(cat "$work/pid")
    $T kill-server 2>/dev/null || true
    [ -n "$old" ] && gone "$old"
    rm -rf "$work/xdg" "$work/pid"
    $T new-session -d -x "$1" -y "$2" -e TERM=tmux-256color \
        -e LANG=C.UTF-8 -e XDG_DATA_HOME="$work/xdg" \
        "cd $work && sh -c 'echo \$\$ >pid; exec $game $3'; echo EXIT \$?; stty -a; sleep 60"
}
screen()
{
    $T capture-pane -p
}
# within COMMAND...: until the command succeeds, 20 s at most; 1 when it
# never did.
within()
{
    i=0
    while [ $i -lt 400 ]; do
        "$@" && return 0
        sleep 0.05
        i=$((i + 1))
    done
    return 1
}
shows()
{
    screen | grep -qF -- "$1"
}
# wait_for TEXT: until the screen shows it.
wait_for()
{
    within shows "$1" || fail "never showed: $1"
}
keys()
{
    $T send-keys "$@"
}
# reversed TEXT: 0 when the row holding TEXT shows it inverse: the last
# change of attributes before it sets inverse (7) and none resets it.
reversed()
{
    $T capture-pane -p -e | grep -F -- "$1" | head -n 1 |
        awk -v t="$1" '{
            before = substr($0, 1, index($0, t) - 1)
            on = 0
            while (match(before, /\033\[[0-9;]*m/)) {
                sgr = substr(before, RSTART + 2, RLENGTH - 3)
                n = split(sgr, parts, ";")
                for (i = 1; i <= n; i++) {
                    if (parts[i] == "7") on = 1
                    if (parts[i] == "0" || parts[i] == "" ||
                        parts[i] == "27") on = 0
                }
                before = substr(before, RSTART + RLENGTH)
            }
            exit !on
        }'
}
# plain TEXT: 0 when the screen shows TEXT, and not inverse.
plain()
{
    shows "$1" && ! reversed "$1"
}
has_pid()
{
    [ -s "$work/pid" ]
}
game_pid()
{
    within has_pid || fail "no pid"
    cat "$work/pid"
}
ended()
{
    ! kill -0 "$1" 2>/dev/null
}
# gone PID: until the process has ended.
gone()
{
    within ended "$1" || fail "the game did not end"
}
# new_player [NAME]: a new player, Ann unless named, typed at the roster.
new_player()
{
    wait_for "P L A Y E R S"
    keys Enter
    $T send-keys -l "${1:-Ann}"
    keys Enter
    wait_for "S o u n d ?"
}
# game_page [NAME]: a new player's Game, at its first appointments page.
game_page()
{
    start 80 26 ""
    new_player "${1:-}"
    keys Enter
    wait_for "Y o u r   M o n i t o r"
    keys Enter
    wait_for "S e l e c t   O n e"
    keys Enter
    wait_for "S E L E C T   Y O U R   C A R E E R"
    keys Enter
    wait_for "U s e   <   o r   >   a n d   p r e s s"
}
. "$(dirname "$0")/saved_player.sh"

# question_asked: 0 when a question waits for its answer, in asked how:
# a choice or typed.
question_asked()
{
    if shows "U s e   <   o r   >   a n d   p r e s s"; then
        asked=choice
    elif shows "T y p e   y o u r   a n s w e r"; then
        asked=typed
    fi
    [ -n "$asked" ]
}
# The message line's text, its ends and the cells between letters off.
message_line()
{
    screen | sed -n 24p | sed 's/[^ -~]//g; s/^ *//; s/ *$//'
}
# remark_told: 0 when the message line tells something other than the
# prompt, in remark.
remark_told()
{
    line=$(message_line)
    [ -n "$line" ] && [ "$line" != "$prompt" ] && remark=$line
}

drawn()
{
    # Too small, then grown to 80x26.
    start 30 10 ""
    wait_for "40x25"
    screen | grep -q "30x10" || fail "the size it has is not told"
    $T resize-window -x 80 -y 26
    new_player
    # The boxes are inverse and the chosen item plain.
    within plain "Y e s" || fail "the chosen Yes shows inverse"
    reversed "N o" || fail "No, not chosen, is not inverse"
    keys Down
    within reversed "Y e s" || fail "Yes stays plain after DOWN"
    plain "N o" || fail "the highlight did not move to No"
    # No sound; the monitor; Practice; at home; the first category.
    keys Enter
    wait_for "Y o u r   M o n i t o r"
    keys Enter
    wait_for "P r a c t i c e"
    keys Down
    keys Enter
    wait_for "H o m e   o r   A b r o a d ?"
    keys Enter
    wait_for "C H O O S E   A   C A T E G O R Y"
    keys Enter
    # The first question is a choice or a typed answer, as the shuffle
    # has it.
    asked=
    within question_asked || fail "no question"
    prompt=$(message_line)
    [ "$asked" = typed ] && keys a
    keys Enter
    # The message line tells a remark on the answer.
    remark=
    within remark_told || fail "no remark after the answer"
    echo "remark: $remark"

    # A Game, hung up at its first appointments page: saved as a quit,
    # resumable at month 1.
    game_page
    pid=$(game_pid)
    # tmux may report the server gone before it answers the kill: the
    # game's end is what counts.
    $T kill-server 2>/dev/null || true
    gone "$pid"
    saved_resumable "hang-up"
    # Ctrl-\ there saves as Ctrl-C does, and the game ends by itself; the
    # name's letters beyond ASCII were typed as their nearest ones.
    game_page "Zoë Ærø"
    pid=$(game_pid)
    keys 'C-\'
    wait_for "EXIT 0"
    gone "$pid"
    saved_resumable 'Ctrl-\'
    name=$(head -c 9 "$work/xdg/deportment/plr1.toe")
    [ "$name" = "Zoe AEro " ] || fail "the name was saved as '$name'"

    # Leaving the roster ends the game; the shell's own screen is back
    # with its modes.
    start 80 26 ""
    wait_for "P L A Y E R S"
    keys Escape
    wait_for "P r e s s   A N Y   k e y"
    keys x
    wait_for "EXIT 0"
    screen | grep -q "P L A Y E R S" && fail "the game's screen stayed"
    screen | grep -q -- "-icanon" && fail "the modes were not put back"
    screen | grep -q " icanon" || fail "no modes shown"

    # A crash puts the terminal back too.
    start 80 26 ""
    pid=$(game_pid)
    wait_for "P L A Y E R S"
    kill -SEGV "$pid"
    wait_for "EXIT 139"
    screen | grep -q "P L A Y E R S" && fail "the screen stayed after a crash"
    screen | grep -q -- "-icanon" && fail "the modes stayed after a crash"
    return 0
}

# told TEXT N: 0 when the transcript has the line N times.
told()
{
    [ "$(grep -cxF -- "$1" "$work/transcript" 2>/dev/null)" -ge "$2" ]
}
# heard TEXT [N]: until the transcript has the line N times (1); a
# player hears a screen before answering it.
heard()
{
    within told "$1" "${2:-1}" && return 0
    cat "$work/transcript"
    fail "never told: $1"
}
# A question heard: a choice's prompt (the roster's hint was the first of
# its kind) or a typed answer's.
question_heard()
{
    told "Use < or > and press RETURN." 2 ||
        told "Type your answer and press RETURN" 1
}
face_heard()
{
    grep -Eq "$FACE" "$work/transcript"
}

FACE='^the (lady|young man|gentleman|boss|young woman) (frowns|smiles)$'

read_mode()
{
    start 80 26 "--read >transcript"
    pid=$(game_pid)
    t="$work/transcript"
    # The roster, a new player, no sound, the monitor, Practice, at home,
    # the second category, then two answers.
    heard "Use Del key to remove a name."
    keys Enter
    keys A n n
    keys Enter
    heard "Sound?"
    heard "Yes" 2
    keys Down
    heard "No" 2
    keys Enter
    heard "Your Monitor"
    heard "Color/RGB" 2
    keys Enter
    heard "Game" 2
    keys Down
    heard "Practice" 2
    keys Enter
    heard "National" 2
    keys Enter
    heard "Telephone Manners" 2
    keys Down
    heard "Introductions" 2
    keys Enter
    # The first question, answered by choice or by typing, and the
    # figure's face after it.
    within question_heard || fail "no question"
    boxed=
    if grep -qx "Type your answer and press RETURN" "$t"; then
        keys x
    else
        # A choice: the Continue/Quit box opened over the question and
        # its answers, and closed again, tells only itself. The game
        # looks at the screen with the box closed before it takes the
        # answer, so anything told again comes before the face.
        keys Escape
        heard "R S V P"
        heard "Continue" 2
        keys Enter
        boxed=1
    fi
    keys Enter
    within face_heard || fail "no face after the answer"
    if [ -n "$boxed" ]; then
        awk -v face="$FACE" '$0 == "R S V P" { n = NR } $0 ~ face && !f { f = NR }
             { line[NR] = $0 }
             END { for (i = n; i < f; i++) print line[i] }' "$t" \
            >"$work/box"
        printf 'R S V P\nSelect one:\nContinue\nQuit\nContinue\n' |
            cmp -s - "$work/box" || {
            cat "$t"
            fail "told again after the box: $(tail -n +6 "$work/box")"
        }
    fi
    $T kill-server 2>/dev/null || true
    gone "$pid"
    cat "$t"
    # Plain lines: no escape or control characters, no line frame, no
    # picture cells, no empty lines.
    LC_ALL=C grep -q '[^ -~]' "$t" && fail "characters that are not text"
    grep -q '[|#+]' "$t" && fail "frames or picture cells in the lines"
    grep -q '^$' "$t" && fail "an empty line"
    # In reading order: the title's name, the roster, each menu item by
    # item and then its highlight, and the highlight again as it moves.
    cat >"$work/expect" <<'LINES'
the title
PLAYERS
Choose a name or space.
Sound?
Yes
No
Yes
No
Select One:
Game
Practice
Game
Practice
Home or Abroad?
CHOOSE A CATEGORY:
Telephone Manners
Introductions
Telephone Manners
Introductions
LINES
    awk 'BEGIN { n = 0; i = 0 }
         NR == FNR { want[n++] = $0; next }
         i < n && $0 == want[i] { i++ }
         END { if (i < n) { print "missing: " want[i]; exit 1 } }' \
        "$work/expect" "$t" || fail "the transcript is out of order"
    # Each text once: the category list is not told twice, nor an item
    # run into the next.
    [ "$(grep -c '^Men and Women$' "$t")" = 1 ] ||
        fail "a menu item told more than once or run into another"
    # The question follows the figure's name, its wrapped lines joined
    # into one that ends as a sentence does.
    question=$(awk '/^the (lady|young man|gentleman|boss|young woman)$/ {
        getline; print; exit }' "$t")
    echo "$question" | grep -Eq '[.?!"]$' ||
        fail "the question is cut: $question"
    grep -Eq '^the (lady|young man|gentleman|boss|young woman)$' "$t" ||
        fail "no figure named"
    grep -Eq "$FACE" "$t" || fail "no face after an answer"
    return 0
}

case "$what" in
drawn) drawn ;;
read) read_mode ;;
*) echo "usage: term_play.sh DEPORTMENT_TERM drawn|read" >&2; exit 2 ;;
esac
echo "ok"
