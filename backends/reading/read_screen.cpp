// read_screen.cpp -- a screen's texts, and its new ones as lines.

#include "backends/reading/read_screen.h"

#include <cctype>
#include <cstdio>
#include <cstring>

static int is_text(const SCREEN_CELL &c)
{
    return c.glyph >= 0x20 && c.glyph <= 0x7E;
}

static int is_frame(const SCREEN_CELL &c)
{
    return c.glyph >= 0x81 && c.glyph <= 0x86;
}

// 1 when the run of cells from x0 to x1 (not included) on a row stands
// out of the box it is in by inverse: a piece of the line frame beside
// it is drawn the other way.
static int stands_out(const SCREEN_CELL *row, int x0, int x1)
{
    int inverse = row[x0].inverse;
    if (x0 > 0 && is_frame(row[x0 - 1]))
    {
        return row[x0 - 1].inverse != inverse;
    }
    if (x1 < 40 && is_frame(row[x1]))
    {
        return row[x1].inverse != inverse;
    }
    return 0;
}

// A run of text cells' box: the framed box it stands in, or the run
// itself.
struct READ_BOX
{
    int left;  // its first cell on the row
    int right; // the cell after its last
    int top;   // the row of its frame, READ_NO_FRAME for none
};

// The row of the corner that the side of a frame at column x, from row
// y up, starts at when that corner is the glyph corner; -1 when it is not.
static int frame_top(const SCREEN_CELL cells[25][40], int y, int x,
                     uint8_t corner)
{
    while (y >= 0 && cells[y][x].glyph == 0x84)
    {
        y--;
    }
    return y >= 0 && cells[y][x].glyph == corner ? y : -1;
}

// The box of the run x0 to x1 of row y. The text cells either side of
// it, as a highlight that covers part of a row leaves, are in the box too;
// between two boxes side by side, the frames are the wrong sides of theirs.
static READ_BOX box_of(const SCREEN_CELL cells[25][40], int y, int x0, int x1)
{
    READ_BOX box = {x0, x1, READ_NO_FRAME};
    int l = x0 - 1;
    while (l >= 0 && is_text(cells[y][l]))
    {
        l--;
    }
    int r = x1;
    while (r < 40 && is_text(cells[y][r]))
    {
        r++;
    }
    if (l < 0 || r >= 40)
    {
        return box;
    }
    int top = frame_top(cells, y, l, 0x81);
    if (top >= 0 && top == frame_top(cells, y, r, 0x83))
    {
        box = {l + 1, r, top};
    }
    return box;
}

static READ_TEXT &new_text(READ_SCREEN &s, int y, int a, const READ_BOX &box,
                           int lit)
{
    READ_TEXT &t = s.texts[s.count++];
    t.row = (uint8_t)y;
    t.column = (uint8_t)a;
    t.room = (uint8_t)(box.right - a);
    t.box_left = (uint8_t)box.left;
    t.box_top = (uint8_t)box.top;
    t.highlighted = (uint8_t)lit;
    t.blank = 0;
    return t;
}

// Adds the text of cells a to b of row y, if it is one, in its box; lit
// when it stands out of the box by inverse.
static void add_text(const SCREEN_CELL *row, int y, int a, int b,
                     const READ_BOX &box, int lit, READ_SCREEN &s)
{
    while (a < b && row[a].ch == ' ')
    {
        a++;
    }
    while (b > a && row[b - 1].ch == ' ')
    {
        b--;
    }
    int letters = 0;
    int fields = 0;
    for (int x = a; x < b; x++)
    {
        letters += isalnum((unsigned char)row[x].ch) != 0;
        fields += row[x].ch == '_';
    }
    // A field is three '_' at least in a framed box: elsewhere a run of
    // them is a line of a picture.
    int field = fields == b - a && fields >= 3 && box.top != READ_NO_FRAME;
    if (a == b || s.count >= READ_MAX_TEXTS || (!letters && !field))
    {
        return;
    }
    READ_TEXT &t = new_text(s, y, a, box, lit);
    if (!letters)
    {
        t.blank = 1;
        snprintf(t.text, sizeof t.text, "(blank)");
        return;
    }
    // The text cursor, or what is left of an empty field, after it.
    while (row[b - 1].ch == '_')
    {
        b--;
    }
    int n = 0;
    for (int x = a; x < b && n < READ_TEXT_SIZE - 1; x++)
    {
        t.text[n++] = row[x].ch;
    }
    t.text[n] = '\0';
}

// Adds the texts of the run of text cells x0 to x1 of row y. Three
// spaces or more part texts: the screen's empty cells read as spaces,
// and a picture's stray shapes stand apart from the words.
static void add_run(const SCREEN_CELL cells[25][40], int y, int x0, int x1,
                    READ_SCREEN &s)
{
    const SCREEN_CELL *row = cells[y];
    int lit = stands_out(row, x0, x1);
    READ_BOX box = box_of(cells, y, x0, x1);
    int start = x0;
    int spaces = 0;
    for (int x = x0; x < x1; x++)
    {
        spaces = row[x].ch == ' ' ? spaces + 1 : 0;
        if (spaces == 3)
        {
            add_text(row, y, start, x, box, lit, s);
            start = x;
        }
    }
    add_text(row, y, start, x1, box, lit, s);
    // The highlighted row of a box with nothing on it: a field emptied
    // to be typed in.
    if (spaces == x1 - x0 && lit && box.top != READ_NO_FRAME &&
        s.count < READ_MAX_TEXTS)
    {
        READ_TEXT &t = new_text(s, y, x0, box, lit);
        t.blank = 1;
        snprintf(t.text, sizeof t.text, "(blank)");
    }
}

static int same_frame(const READ_TEXT &a, const READ_TEXT &b)
{
    return a.box_top != READ_NO_FRAME && a.box_top == b.box_top &&
           a.box_left == b.box_left && a.column + a.room == b.column + b.room;
}

// 1 when some text of s in the framed box of t is highlighted.
static int box_lit(const READ_SCREEN &s, const READ_TEXT &t)
{
    for (int i = 0; i < s.count; i++)
    {
        if (s.texts[i].highlighted && same_frame(s.texts[i], t))
        {
            return 1;
        }
    }
    return 0;
}

// The whole frame whose top-left corner is at row y, column x, into r;
// 1 when there is one.
static int frame_at(const SCREEN_CELL cells[25][40], int y, int x, READ_RECT &r)
{
    int right = x + 1;
    while (right < 40 && cells[y][right].glyph == 0x82)
    {
        right++;
    }
    int bottom = y + 1;
    while (bottom < 25 && cells[bottom][x].glyph == 0x84)
    {
        bottom++;
    }
    if (right >= 40 || bottom >= 25 || cells[y][right].glyph != 0x83 ||
        cells[bottom][x].glyph != 0x86 || cells[bottom][right].glyph != 0x85)
    {
        return 0;
    }
    for (int i = x + 1; i < right; i++)
    {
        if (cells[bottom][i].glyph != 0x82)
        {
            return 0;
        }
    }
    for (int i = y + 1; i < bottom; i++)
    {
        if (cells[i][right].glyph != 0x84)
        {
            return 0;
        }
    }
    r = {(uint8_t)y, (uint8_t)x, (uint8_t)bottom, (uint8_t)right};
    return 1;
}

void read_texts(const SCREEN_CELL cells[25][40], READ_SCREEN &s)
{
    s.count = 0;
    s.rect_count = 0;
    for (int y = 0; y < 25; y++)
    {
        for (int x = 0; x < 40 && s.rect_count < READ_MAX_RECTS; x++)
        {
            if (cells[y][x].glyph == 0x81 &&
                frame_at(cells, y, x, s.rects[s.rect_count]))
            {
                s.rect_count++;
            }
        }
    }
    for (int y = 0; y < 25; y++)
    {
        const SCREEN_CELL *row = cells[y];
        int x = 0;
        while (x < 40)
        {
            if (!is_text(row[x]))
            {
                x++;
                continue;
            }
            int x0 = x;
            while (x < 40 && is_text(row[x]) &&
                   row[x].inverse == row[x0].inverse)
            {
                x++;
            }
            add_run(cells, y, x0, x, s);
        }
    }
    // A '_' run is a field only where there is a choice to make.
    int kept = 0;
    for (int i = 0; i < s.count; i++)
    {
        const READ_TEXT &t = s.texts[i];
        if (t.blank && !t.highlighted && !box_lit(s, t))
        {
            continue;
        }
        s.texts[kept++] = t;
    }
    s.count = kept;
}

// The length of the first word of a text.
static int first_word(const char *text)
{
    int n = 0;
    while (text[n] && text[n] != ' ')
    {
        n++;
    }
    return n;
}

// 1 when a text starts with a capital letter (after an opening quote or
// bracket), as a menu's items and a new sentence do.
static int starts_capital(const char *text)
{
    while (*text == '"' || *text == '\'' || *text == '(')
    {
        text++;
    }
    return isupper((unsigned char)*text) != 0;
}

// The words a phrase goes on after: a line that stops on one stops in
// the middle of a sentence.
static const char *const GOING_ON[] = {
    "a",   "an",   "and",  "as",   "at",    "but", "by",   "for",  "from",
    "her", "his",  "in",   "into", "its",   "my",  "of",   "on",   "or",
    "our", "than", "that", "the",  "their", "to",  "with", "your",
};

// 1 when text starts with word (small letters), in capitals or not.
static int is_word(const char *word, const char *text)
{
    for (; *word; word++, text++)
    {
        if (tolower((unsigned char)*text) != *word)
        {
            return 0;
        }
    }
    return 1;
}

// How a text stops: 2 in the middle of a sentence for sure (on a comma
// or on a word a phrase goes on after), 1 perhaps (on another small
// letter), 0 where a line may end (a figure, a capital, a stop, a colon).
static int stops_short(const char *text)
{
    size_t n = strlen(text);
    if (n == 0)
    {
        return 0;
    }
    unsigned char last = (unsigned char)text[n - 1];
    if (last == ',')
    {
        return 2;
    }
    if (!islower(last))
    {
        return 0;
    }
    size_t w = n;
    while (w > 0 && isalpha((unsigned char)text[w - 1]))
    {
        w--;
    }
    for (const char *word : GOING_ON)
    {
        if (strlen(word) == n - w && is_word(word, text + w))
        {
            return 2;
        }
    }
    return 1;
}

// 1 when a and b are in the same box: the same frame, or for texts out
// of any frame, the same start or the same end.
static int same_box(const READ_TEXT &a, const READ_TEXT &b)
{
    if (a.box_top != READ_NO_FRAME || b.box_top != READ_NO_FRAME)
    {
        return same_frame(a, b);
    }
    return a.column == b.column || a.column + a.room == b.column + b.room;
}

// 1 when next goes on the text of t in s: the next row of the same box,
// whose first word would not have fitted after t, and either no capital
// to start it or t stopping short of a sentence's end. A sentence wrapped
// before a capital after a figure or a stop is told as two lines, which
// reads as well.
static int wraps_onto(const READ_SCREEN &s, const READ_TEXT &t,
                      const READ_TEXT &next)
{
    if (next.row != t.row + 1 || !same_box(t, next) || t.highlighted ||
        next.highlighted || t.blank || next.blank ||
        (int)strlen(t.text) + 1 + first_word(next.text) <= t.room)
    {
        return 0;
    }
    if (!starts_capital(next.text))
    {
        return 1;
    }
    // Before a capital: a menu's items are framed, one highlighted, and
    // stop on letters as a wrapped line may; out of a frame the words
    // are an answer's or a sentence's.
    int stop = stops_short(t.text);
    return !box_lit(s, t) &&
           (stop == 2 || (stop == 1 && t.box_top == READ_NO_FRAME));
}

// A screen's texts with the rows a box wrapped joined again: each of its
// paragraphs starts at a text and runs on through the rows after it.
struct READ_PARAGRAPH
{
    int first; // the text it starts at
    int at;    // where its words start in the pool
    int length;
};

struct READ_PARAGRAPHS
{
    READ_PARAGRAPH p[READ_MAX_TEXTS];
    int count;
    int owner[READ_MAX_TEXTS]; // the paragraph each text is in
    char pool[READ_MAX_TEXTS * READ_TEXT_SIZE];
};

static void join_paragraphs(const READ_SCREEN &s, READ_PARAGRAPHS &out)
{
    static uint8_t taken[READ_MAX_TEXTS];
    memset(taken, 0, sizeof taken);
    out.count = 0;
    int used = 0;
    for (int i = 0; i < s.count; i++)
    {
        if (taken[i])
        {
            continue;
        }
        READ_PARAGRAPH &p = out.p[out.count++];
        p.first = i;
        p.at = used;
        // The rows it runs on through, wherever they stand among the
        // texts of other boxes.
        int j = i;
        for (;;)
        {
            const char *text = s.texts[j].text;
            size_t n = strlen(text);
            if (j != i)
            {
                out.pool[used++] = ' ';
            }
            memcpy(out.pool + used, text, n);
            used += (int)n;
            taken[j] = 1;
            out.owner[j] = out.count - 1;
            int next = -1;
            for (int k = j + 1; k < s.count; k++)
            {
                if (s.texts[k].row > s.texts[j].row + 1)
                {
                    break;
                }
                if (!taken[k] && s.texts[k].row == s.texts[j].row + 1 &&
                    same_box(s.texts[j], s.texts[k]))
                {
                    next = k;
                    break;
                }
            }
            if (next < 0 || !wraps_onto(s, s.texts[j], s.texts[next]))
            {
                break;
            }
            j = next;
        }
        p.length = used - p.at;
        out.pool[used++] = '\0';
    }
}

// The paragraph of ps that starts where text t does, or -1.
static int paragraph_at(const READ_SCREEN &s, const READ_PARAGRAPHS &ps,
                        const READ_TEXT &t)
{
    for (int i = 0; i < ps.count; i++)
    {
        const READ_TEXT &f = s.texts[ps.p[i].first];
        if (f.row == t.row && f.column == t.column)
        {
            return i;
        }
    }
    return -1;
}

// The characters of a screen's texts, cell by cell; 0 where none is.
static void text_cells(const READ_SCREEN &s, char cells[25][40])
{
    memset(cells, 0, 25 * 40);
    for (int i = 0; i < s.count; i++)
    {
        const READ_TEXT &t = s.texts[i];
        for (int k = 0; !t.blank && t.text[k] && t.column + k < 40; k++)
        {
            cells[t.row][t.column + k] = t.text[k];
        }
    }
}

static int inside(const READ_RECT &r, int y, int x)
{
    return y >= r.top && y <= r.bottom && x >= r.left && x <= r.right;
}

static int has_rect(const READ_SCREEN &s, const READ_RECT &r)
{
    for (int i = 0; i < s.rect_count; i++)
    {
        const READ_RECT &q = s.rects[i];
        if (q.top == r.top && q.left == r.left && q.bottom == r.bottom &&
            q.right == r.right)
        {
            return 1;
        }
    }
    return 0;
}

// 1 when box r opens over texts told in before (told, cell by cell) and
// every told text outside it stays (shown, now's texts cell by cell).
static int opens_over(const READ_RECT &r, const char told[25][40],
                      const char shown[25][40])
{
    int covered = 0;
    for (int y = 0; y < 25; y++)
    {
        for (int x = 0; x < 40; x++)
        {
            // A space between words may end a text that shows.
            if (!told[y][x] || told[y][x] == ' ' || told[y][x] == shown[y][x])
            {
                continue;
            }
            if (!inside(r, y, x))
            {
                return 0;
            }
            covered = 1;
        }
    }
    return covered;
}

// now's covers from before's: those whose boxes are still open, then a
// box newly opened over told texts. heard comes in as what before told,
// cell by cell, and goes out with what had been told under each box that
// has closed put back. The boxes opened, open or closed go into near;
// returns how many.
static int take_covers(const READ_SCREEN &before, READ_SCREEN &now,
                       char heard[25][40], READ_RECT near[])
{
    static char shown[25][40];
    static char told[25][40];
    text_cells(now, shown);
    memcpy(told, heard, sizeof told);
    int n = 0;
    now.cover_count = 0;
    // The last opened is put back first, so that where boxes overlap,
    // what the first covered is heard.
    for (int i = before.cover_count - 1; i >= 0; i--)
    {
        const READ_COVER &c = before.covers[i];
        near[n++] = c.rect;
        if (has_rect(now, c.rect))
        {
            continue;
        }
        for (int y = c.rect.top; y <= c.rect.bottom; y++)
        {
            for (int x = c.rect.left; x <= c.rect.right; x++)
            {
                heard[y][x] = c.under[y][x];
            }
        }
    }
    for (int i = 0; i < before.cover_count; i++)
    {
        if (has_rect(now, before.covers[i].rect))
        {
            now.covers[now.cover_count++] = before.covers[i];
        }
    }
    for (int i = 0; i < now.rect_count; i++)
    {
        const READ_RECT &r = now.rects[i];
        if (has_rect(before, r) || now.cover_count >= READ_MAX_COVERS ||
            !opens_over(r, told, shown))
        {
            continue;
        }
        READ_COVER &c = now.covers[now.cover_count++];
        c.rect = r;
        memcpy(c.under, heard, sizeof c.under);
        near[n++] = r;
    }
    return n;
}

// 1 when text t shows only what heard has at its cells, the spaces
// between its words aside.
static int all_heard(const READ_TEXT &t, const char heard[25][40])
{
    for (int k = 0; t.text[k]; k++)
    {
        if (t.column + k >= 40 ||
            (t.text[k] != ' ' && heard[t.row][t.column + k] != t.text[k]))
        {
            return 0;
        }
    }
    return !t.blank;
}

// 1 when text t is by one of the boxes near: a cell of it, of the run of
// spaces before it in its box, or one next to those, is in one (a box
// over the row below cuts a wrapped text short).
static int by_a_box(const READ_TEXT &t, const READ_RECT near[], int n)
{
    int start = t.box_left < t.column ? t.box_left : t.column;
    int end = t.column + (int)strlen(t.text);
    for (int i = 0; i < n; i++)
    {
        const READ_RECT &r = near[i];
        if (r.top <= t.row + 1 && r.bottom + 1 >= t.row && r.left <= end &&
            r.right + 1 >= start)
        {
            return 1;
        }
    }
    return 0;
}

int read_tell(const READ_SCREEN &before, READ_SCREEN &now, READ_LINE say)
{
    static READ_PARAGRAPHS was_told;
    static READ_PARAGRAPHS told_now;
    join_paragraphs(before, was_told);
    join_paragraphs(now, told_now);
    // What is told of each paragraph of now: 0 nothing, 1 the whole, 2
    // what was added at its end; and whether it is told as highlighted.
    static uint8_t tell[READ_MAX_TEXTS];
    static uint8_t lit[READ_MAX_TEXTS];
    static int added_at[READ_MAX_TEXTS];
    int told = 0;
    for (int i = 0; i < told_now.count; i++)
    {
        const READ_PARAGRAPH &p = told_now.p[i];
        const READ_TEXT &t = now.texts[p.first];
        const char *text = told_now.pool + p.at;
        tell[i] = 1;
        lit[i] = t.highlighted;
        added_at[i] = 0;
        int w = paragraph_at(before, was_told, t);
        if (w >= 0)
        {
            const READ_PARAGRAPH &q = was_told.p[w];
            const READ_TEXT &was = before.texts[q.first];
            const char *old = was_told.pool + q.at;
            if (strcmp(old, text) == 0 && was.blank == t.blank)
            {
                tell[i] = 0;
                // Told once more only as it becomes highlighted.
                lit[i] = t.highlighted && !was.highlighted;
            }
            else if (!was.blank && !t.blank && q.length > 0 &&
                     strncmp(old, text, (size_t)q.length) == 0)
            {
                tell[i] = 2;
                added_at[i] = q.length;
            }
        }
    }
    // What a box covered, or uncovers, of texts told before.
    static char heard[25][40];
    READ_RECT near[2 * READ_MAX_COVERS];
    text_cells(before, heard);
    int near_count = take_covers(before, now, heard, near);
    static uint8_t heard_all[READ_MAX_TEXTS];
    static uint8_t by_box[READ_MAX_TEXTS];
    memset(heard_all, 1, sizeof heard_all);
    memset(by_box, 0, sizeof by_box);
    for (int j = 0; j < now.count; j++)
    {
        int i = told_now.owner[j];
        heard_all[i] &= (uint8_t)all_heard(now.texts[j], heard);
        by_box[i] |= (uint8_t)by_a_box(now.texts[j], near, near_count);
    }
    for (int i = 0; i < told_now.count; i++)
    {
        if (tell[i] != 0 && heard_all[i] && by_box[i])
        {
            tell[i] = 0;
            lit[i] = 0;
        }
        told += tell[i] != 0;
    }
    int lines = 0;
    for (int i = 0; i < told_now.count; i++)
    {
        const char *text = told_now.pool + told_now.p[i].at;
        if (tell[i] == 0)
        {
            continue;
        }
        text += added_at[i];
        while (*text == ' ')
        {
            text++;
        }
        say(text);
        lines++;
        // A highlighted text told alone is not told again.
        if (told == 1)
        {
            lit[i] = 0;
        }
    }
    for (int i = 0; i < told_now.count; i++)
    {
        if (lit[i])
        {
            say(told_now.pool + told_now.p[i].at);
            lines++;
        }
    }
    return lines;
}
