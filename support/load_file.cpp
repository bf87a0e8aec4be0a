// load_file.cpp -- whole-file loads.

#include "support/load_file.h"
#include "platform/platform.h"

int16_t load_file(const char *name, uint8_t *buffer, uint16_t capacity)
{
    int handle = plat_file_open(name);
    if (handle < 0)
    {
        return -1;
    }
    int count = plat_file_read(handle, buffer, capacity);
    // Closed before the count is judged, so an empty or failed read gives its handle back too.
    plat_file_close(handle);
    return count > 0 ? (int16_t)count : (int16_t)-1;
}
