// term_read.cpp -- the screen's new texts as plain lines.

#include "platform/term/term_read.h"
#include "platform/platform.h"

#include <cctype>
#include <cstring>

static FILE *read_out;
static const uint8_t (*glyph_table)[8];
static uint8_t told_frame[PLAT_FRAME_SIZE];
static int told_any;
static READ_SCREEN told;
static READ_SCREEN seen;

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

// Adds the text of cells a to b of row y, if it is one; its box, the
// run of text cells it stands in, ends at x1, stands out by inverse when
// lit, and has the line frame at both ends when boxed.
static void add_text(const SCREEN_CELL *row, int y, int a, int b, int x1,
                     int lit, int boxed, READ_SCREEN &s)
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
    int field = fields == b - a && fields >= 3 && boxed;
    if (a == b || s.count >= READ_MAX_TEXTS || (!letters && !field))
    {
        return;
    }
    READ_TEXT &t = s.texts[s.count++];
    t.row = (uint8_t)y;
    t.column = (uint8_t)a;
    t.room = (uint8_t)(x1 - a);
    t.highlighted = (uint8_t)lit;
    if (!letters)
    {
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
static void add_run(const SCREEN_CELL *row, int y, int x0, int x1,
                    READ_SCREEN &s)
{
    int lit = stands_out(row, x0, x1);
    int boxed = x0 > 0 && x1 < 40 && is_frame(row[x0 - 1]) && is_frame(row[x1]);
    int start = x0;
    int spaces = 0;
    for (int x = x0; x < x1; x++)
    {
        spaces = row[x].ch == ' ' ? spaces + 1 : 0;
        if (spaces == 3)
        {
            add_text(row, y, start, x, x1, lit, boxed, s);
            start = x;
        }
    }
    add_text(row, y, start, x1, x1, lit, boxed, s);
}

void read_texts(const SCREEN_CELL cells[25][40], READ_SCREEN &s)
{
    s.count = 0;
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
            add_run(row, y, x0, x, s);
        }
    }
}

static const READ_TEXT *at_place(const READ_SCREEN &s, const READ_TEXT &t)
{
    for (int i = 0; i < s.count; i++)
    {
        if (s.texts[i].row == t.row && s.texts[i].column == t.column)
        {
            return &s.texts[i];
        }
    }
    return nullptr;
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

// 1 when next goes on the text of t: the next row of the same box from
// the same column, whose first word would not have fitted after t, and
// no capital letter to start it. The capital tells a menu's short items
// from a box's wrapped lines; a sentence that was wrapped before a
// capital is told as two lines, which reads as well.
static int wraps_onto(const READ_TEXT &t, const READ_TEXT &next)
{
    return next.row == t.row + 1 && next.column == t.column && !t.highlighted &&
           !next.highlighted &&
           (int)strlen(t.text) + 1 + first_word(next.text) > t.room &&
           !starts_capital(next.text);
}

int read_tell(const READ_SCREEN &before, const READ_SCREEN &now, FILE *out)
{
    // What is told of each text of now: 0 nothing, 1 the whole, 2 what
    // was added at its end; and whether it is told again as highlighted.
    static uint8_t tell[READ_MAX_TEXTS];
    static uint8_t lit[READ_MAX_TEXTS];
    static int added_at[READ_MAX_TEXTS];
    for (int i = 0; i < now.count; i++)
    {
        const READ_TEXT &t = now.texts[i];
        const READ_TEXT *was = at_place(before, t);
        tell[i] = 1;
        lit[i] = t.highlighted;
        added_at[i] = 0;
        if (!was)
        {
            continue;
        }
        size_t old = strlen(was->text);
        int blank = strcmp(was->text, "(blank)") == 0;
        if (strcmp(was->text, t.text) == 0)
        {
            tell[i] = 0;
        }
        else if (!blank && old > 0 && strncmp(was->text, t.text, old) == 0)
        {
            tell[i] = 2;
            added_at[i] = (int)old;
        }
        // A highlight is told again after the new texts when it is new
        // there, or a new text has taken the place of another; a field
        // that is typed in is told once.
        if (was->highlighted && (tell[i] != 1 || blank))
        {
            lit[i] = 0;
        }
    }
    int lines = 0;
    for (int i = 0; i < now.count; i++)
    {
        if (tell[i] == 0)
        {
            continue;
        }
        if (tell[i] == 2)
        {
            fprintf(out, "%s\n", now.texts[i].text + added_at[i]);
            lines++;
            continue;
        }
        fputs(now.texts[i].text, out);
        // The lines a box wrapped: the next row's text from the same
        // column, wherever it stands among the texts of other boxes.
        int j = i;
        for (int k = i + 1; k < now.count; k++)
        {
            const READ_TEXT &next = now.texts[k];
            if (next.row > now.texts[j].row + 1)
            {
                break;
            }
            if (next.row != now.texts[j].row + 1 ||
                next.column != now.texts[j].column)
            {
                continue;
            }
            if (tell[k] != 1 || !wraps_onto(now.texts[j], next))
            {
                break;
            }
            fprintf(out, " %s", next.text);
            tell[k] = 0;
            j = k;
        }
        fputc('\n', out);
        lines++;
    }
    for (int i = 0; i < now.count; i++)
    {
        if (lit[i])
        {
            fprintf(out, "%s\n", now.texts[i].text);
            lines++;
        }
    }
    return lines;
}

void read_start(FILE *out, const uint8_t (*glyphs)[8])
{
    read_out = out;
    glyph_table = glyphs;
    told_any = 0;
    told.count = 0;
}

void read_show(const char *(*namer)())
{
    const uint8_t *frame = plat_frame();
    if (told_any && memcmp(frame, told_frame, PLAT_FRAME_SIZE) == 0)
    {
        return;
    }
    memcpy(told_frame, frame, PLAT_FRAME_SIZE);
    told_any = 1;
    const char *picture = namer ? namer() : nullptr;
    if (picture)
    {
        fprintf(read_out, "%s\n", picture);
    }
    SCREEN_CELL cells[25][40];
    screen_text_cells(glyph_table, cells);
    read_texts(cells, seen);
    read_tell(told, seen, read_out);
    told = seen;
    fflush(read_out);
}

void read_say(const char *line)
{
    fprintf(read_out, "%s\n", line);
    fflush(read_out);
}
