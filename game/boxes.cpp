// boxes.cpp -- the message line, its file error, and the text boxes of the
// game screen.

#include "game/boxes.h"
#include "game/game.h"
#include "questions/items.h"
#include "screen/kbd.h"
#include "screen/scr.h"
#include "screen/wnd.h"

WND announce_box = ANNOUNCE_BOX;
WND answer_box = ANSWER_BOX;
WND question_box = QUESTION_BOX;
WND message_line = MESSAGE_LINE;

const char *answer_list[3];

static int text_end(char c)
{
    return c == '\0' || c == '~';
}

int count_lines(const char *text)
{
    int lines = 1;
    for (int i = 0; !text_end(text[i]); i++)
    {
        if (text[i] == '\n')
        {
            lines++;
        }
    }
    return lines;
}

void write_box_text(WND &box, const char *text)
{
    for (int i = 0; !text_end(text[i]); i++)
    {
        // A newline on the last row would scroll the box: what follows
        // it has no row left, nor has what follows the last cell.
        if (text[i] == '\n' && box.cur_y == box.y2)
        {
            return;
        }
        int last_cell = box.cur_x == box.x2 && box.cur_y == box.y2;
        // A line that fills the width needs no newline to leave its row.
        int drop = box.cur_x == box.x2 && text[i + 1] == '\n';
        wnd_putc(box, (uint8_t)text[i], ATTR_DEFAULT);
        if (last_cell)
        {
            return;
        }
        if (drop)
        {
            i++;
        }
    }
}

// The last row a box's inside may take: its frame takes the one below,
// the screen's last.
constexpr int BOX_LAST_ROW = SCR_ROWS - 2;

// Sizes a box to its text, as far as the screen has rows for it, opens it
// and writes the text in.
static void open_box(WND &box, const char *text)
{
    int last = box.y1 + count_lines(text) - 1;
    box.y2 = (int8_t)(last < BOX_LAST_ROW ? last : BOX_LAST_ROW);
    wnd_open(box);
    // The last character of the last row must not scroll the box.
    wnd_set_newline(box, 0);
    write_box_text(box, text);
}

static void close_box(WND &box)
{
    if (box.is_open)
    {
        wnd_close(box);
    }
}

void show_message(const char *text)
{
    wnd_puts(message_line, text);
}

void show_item(const char *item)
{
    char text[TEXT_SIZE];
    copy_item(text, sizeof text, item);
    show_message(text);
}

void file_error()
{
    // The same words whatever the file.
    show_message("ERROR IN FILE ET0 READING");
    kbd_get();
    game_state = GAME_FILE_ERROR;
}

void show_announcement(const char *text)
{
    close_announcement();
    open_box(announce_box, text);
}

void show_answer(int n)
{
    if (n == 0)
    {
        n = 1;
    }
    const char *text = answer_list[n - 1];
    show_answer_text(text ? text : "");
}

void show_answer_text(const char *text)
{
    close_answer();
    open_box(answer_box, text);
}

void show_question(const char *text, int place)
{
    close_question();
    question_box.x1 = QUESTION_BOX.x1;
    question_box.y1 = QUESTION_BOX.y1;
    question_box.x2 =
        (place == QUESTION_NARROW ? QUESTION_NARROW_BOX : QUESTION_BOX).x2;
    open_box(question_box, text);
}

void close_announcement()
{
    close_box(announce_box);
}

void close_answer()
{
    close_box(answer_box);
}

void close_question()
{
    close_box(question_box);
}

void close_boxes()
{
    close_announcement();
    close_answer();
    close_question();
}
