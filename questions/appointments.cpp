// appointments.cpp -- the appointments page.

#include "questions/appointments.h"
#include "game/game.h"
#include "players/player.h"
#include "questions/data.h"
#include "screen/kbd.h"
#include "screen/scr.h"
#include "screen/wnd.h"
#include "support/clock.h"

// Shows a month's appointment as a page and turns pages by key, starting at the player's month.
// Each turn closes the window and opens it again with the new date and text. The text is cut from
// the appointment file, which has to be loaded beforehand for it to appear.
const char *const appointment_dates[12] = {
    "   March 24", "    June 29", " October 12", " January 18",
    "     May 15", "  August 28", "September 7", " December 2",
    "February 11", "   April 25", "     July 9", " November 5",
};

static WND page_wnd = APPOINTMENT_PAGE;

static void draw_page(int month)
{
    char text[APPOINTMENT_SIZE];
    wnd_open(page_wnd);
    wnd_puts(page_wnd, " APPOINTMENTS:\n_____________________\n");
    wnd_gotoxy(page_wnd, 0, 3);
    wnd_puts(page_wnd, appointment_dates[month]);
    wnd_gotoxy(page_wnd, APPOINTMENT_COLUMN, APPOINTMENT_ROW);
    // Month 0 reads item 1, as item 0 is the title; the copy holds at most 59 characters.
    copy_item(text, sizeof text,
              item_text(appointment_file, APPOINTMENT_ITEM + month));
    wnd_puts(page_wnd, text);
}

void show_appointments()
{
    close_boxes();
    show_message("Use < or > and press RETURN.");
    kbd_flush();
    int page = player.month;
    for (;;)
    {
        draw_page(page);
        int k = wait_game_key();
        if (k == KEY_RETURN)
        {
            // The current month's page comes back before the quiz.
            wnd_close(page_wnd);
            draw_page(player.month);
            break;
        }
        // Pages stop at 0 and 11 instead of wrapping, and an unused key just redraws the same
        // page.
        if ((k == KEY_UP || k == '8') && page > 0)
        {
            page--;
        }
        else if (k == KEY_DOWN && page < 11)
        {
            page++;
        }
        wnd_close(page_wnd);
        if (game_state != GAME_RUNNING)
        {
            break;
        }
    }
    show_message("Today's appointment");
    wait_seconds(4);
    show_message(" ");
    // After RETURN the redrawn page is still up; on the other way out the loop has closed it.
    if (page_wnd.is_open)
    {
        wnd_close(page_wnd);
    }
    close_boxes();
}
