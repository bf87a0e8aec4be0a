// web_aloud.cpp -- the screen read aloud on the page, as deportment-term
// --read writes it: each line the reading tells is appended to the
// page's live region (web_aloud.js).

#include "backends/web/web_aloud.h"
#include "backends/reading/reading.h"
#include "platform/dos_files.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, page_read_line, (const char *line), {
    webAloud.line(UTF8ToString(line));
});
// clang-format on

static int reading;

void web_aloud_start(const uint8_t (*glyphs)[8])
{
    reading_start(glyphs, page_read_line);
    dos_watch_opens(reading_opened);
    reading = 1;
}

void web_aloud_show()
{
    if (reading)
    {
        reading_show();
    }
}
