// bios.cpp -- the CGA frame, the BIOS video and keyboard services and the
// DOS file services, shared by both backends.

#include "platform/bios.h"
#include "platform/platform.h"

#include <cstdio>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <png.h>
#include <string>
#include <unistd.h>

BIOS_VIDEO bios_video;

static uint8_t frame[PLAT_FRAME_SIZE];

// The sixteen colours of the CGA's RGBI lines as a colour display shows
// them, in the levels 00, 55, AA and FF that PC emulators agree on: the
// intensity line adds 55 to each gun, and colour 6 is brown, AA5500, as
// the display's own circuit halves its green.
static const uint32_t CGA_RGB[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
    0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// A green monochrome monitor shows each colour number as a shade of its
// phosphor by how bright the colour is: its luma, 0.30 R + 0.59 G +
// 0.11 B, drives the green and a fifth of it the red and blue.
static const uint32_t CGA_GREEN[16] = {
    0x000000, 0x041304, 0x146414, 0x187718, 0x0A330A, 0x0E460E,
    0x146514, 0x22AA22, 0x115511, 0x156815, 0x25B925, 0x29CC29,
    0x1B881B, 0x1F9B1F, 0x2FEC2F, 0x33FF33,
};

void (*bios_break_handler)();

uint32_t bios_rgb(uint8_t number)
{
    return CGA_RGB[number & 15];
}

uint32_t bios_green(uint8_t number)
{
    return CGA_GREEN[number & 15];
}

void plat_monitor(uint8_t green)
{
    bios_video.green = green ? 1 : 0;
}

void plat_set_break_handler(void (*handler)())
{
    bios_break_handler = handler;
}

uint8_t *plat_frame()
{
    return frame;
}

void bios_colour_numbers(uint8_t numbers[4])
{
    uint8_t bright = (bios_video.background & 0x10) ? 8 : 0;
    numbers[0] = bios_video.background & 15;
    if (bios_video.mode_control & 0x04)
    {
        // Colour burst off: a colour display shows cyan, red and grey.
        numbers[1] = 3 | bright;
        numbers[2] = 4 | bright;
        numbers[3] = 7 | bright;
    }
    else if (bios_video.palette & 1)
    {
        numbers[1] = 3 | bright;
        numbers[2] = 5 | bright;
        numbers[3] = 7 | bright;
    }
    else
    {
        numbers[1] = 2 | bright;
        numbers[2] = 4 | bright;
        numbers[3] = 6 | bright;
    }
}

void bios_colours(uint32_t rgb[4])
{
    if (bios_video.mode != 0x04)
    {
        // A text mode shows nothing of the graphics frame.
        rgb[0] = rgb[1] = rgb[2] = rgb[3] = 0;
        return;
    }
    uint8_t numbers[4];
    bios_colour_numbers(numbers);
    for (int i = 0; i < 4; i++)
    {
        rgb[i] = bios_video.green ? CGA_GREEN[numbers[i]]
                                  : CGA_RGB[numbers[i]];
    }
}

void plat_set_mode(uint8_t mode)
{
    memset(frame, 0, sizeof frame);
    bios_video.mode = mode;
    bios_video.cursor_row = 0;
    bios_video.cursor_col = 0;
    // The BIOS starts mode 4 on palette 1 over black.
    bios_video.palette = 1;
    bios_video.background = 0;
    bios_video.mode_control = mode == 0x04 ? 0x2A : 0x2D;
}

void plat_set_cursor(uint8_t row, uint8_t col)
{
    bios_video.cursor_row = row;
    bios_video.cursor_col = col;
}

// Start of pixel row r in the interlaced frame.
static int row_start(int r)
{
    return (r & 1) * 8192 + (r >> 1) * 80;
}

void plat_scroll_up(uint8_t lines, uint8_t fill, uint8_t top, uint8_t left,
                    uint8_t bottom, uint8_t right)
{
    if (bios_video.mode != 0x04 || top > bottom || left > right ||
        bottom > 24 || right > 39)
    {
        return;
    }
    int rows = bottom - top + 1;
    // Zero lines, or more lines than the window has, blanks it whole.
    if (lines == 0 || lines > rows)
    {
        lines = (uint8_t)rows;
    }
    int bytes = (right - left + 1) * 2;
    for (int y = top; y <= bottom; y++)
    {
        for (int l = 0; l < 8; l++)
        {
            uint8_t *to = frame + row_start(y * 8 + l) + left * 2;
            if (y + lines <= bottom)
            {
                const uint8_t *from =
                    frame + row_start((y + lines) * 8 + l) + left * 2;
                memmove(to, from, bytes);
            }
            else
            {
                memset(to, fill, bytes);
            }
        }
    }
}

// Widens one glyph line to two bits a pixel in colour c.
static uint16_t widen(uint8_t bits, uint8_t c)
{
    uint16_t w = 0;
    for (int i = 0; i < 8; i++)
    {
        w = (uint16_t)(w << 2);
        if (bits & (0x80 >> i))
        {
            w |= c;
        }
    }
    return w;
}

void plat_write_char(uint8_t ch, uint8_t attr, uint16_t count)
{
    if (bios_video.mode != 0x04)
    {
        return;
    }
    // Codes below 128 would take the ROM's shapes; the program draws only
    // through the table of codes 128-255, so those are left blank.
    const uint8_t *shape = nullptr;
    if (ch >= 128 && bios_video.graphics_chars)
    {
        shape = bios_video.graphics_chars + (ch - 128) * 8;
    }
    int x = bios_video.cursor_col;
    int y = bios_video.cursor_row;
    for (int n = 0; n < count && y < 25; n++)
    {
        // A cursor set past the last column starts on the next row.
        if (x >= 40)
        {
            x = 0;
            y++;
            if (y >= 25)
            {
                break;
            }
        }
        for (int l = 0; l < 8; l++)
        {
            uint16_t w = widen(shape ? shape[l] : 0, attr & 3);
            uint8_t *p = frame + row_start(y * 8 + l) + x * 2;
            if (attr & 0x80)
            {
                p[0] ^= (uint8_t)(w >> 8);
                p[1] ^= (uint8_t)w;
            }
            else
            {
                p[0] = (uint8_t)(w >> 8);
                p[1] = (uint8_t)w;
            }
        }
        // The repeat runs on into the next row, as the BIOS's does.
        x++;
    }
}

void plat_set_graphics_chars(const uint8_t *table)
{
    bios_video.graphics_chars = table;
}

void plat_set_palette(uint8_t id, uint8_t value)
{
    if (id == 0)
    {
        bios_video.background = value & 0x1F;
    }
    else if (id == 1)
    {
        bios_video.palette = value & 1;
    }
}

void plat_mode_control(uint8_t value)
{
    bios_video.mode_control = value;
}

// The BIOS keyboard buffer: a ring of 16 words of which 15 can be used,
// since a full ring would look empty.
constexpr int KEY_RING = 16;
static uint16_t key_ring[KEY_RING];
static int key_head;
static int key_tail;

int bios_key_count()
{
    return (key_tail - key_head + KEY_RING) % KEY_RING;
}

int bios_key_push(uint16_t key)
{
    if (bios_key_count() == KEY_RING - 1)
    {
        return 0;
    }
    key_ring[key_tail] = key;
    key_tail = (key_tail + 1) % KEY_RING;
    return 1;
}

int plat_key_test()
{
    if (bios_key_count() == 0)
    {
        backend_keys_wanted();
    }
    if (bios_key_count() == 0)
    {
        return -1;
    }
    return key_ring[key_head];
}

uint16_t plat_key_read()
{
    while (plat_key_test() < 0)
    {
    }
    uint16_t key = key_ring[key_head];
    key_head = (key_head + 1) % KEY_RING;
    return key;
}

void plat_key_flush()
{
    key_head = key_tail = 0;
}

// DOS keeps a handful of handles; these are the program's own.
constexpr int FILE_HANDLES = 16;
static int file_fds[FILE_HANDLES];
static int file_used[FILE_HANDLES];
// Folders of any length the host takes: a long one is never cut.
static std::string file_dir;
static std::string read_dir;

void bios_file_dir(const char *dir)
{
    file_dir = dir ? dir : "";
}

// Names the second folder never gives.
static int (*read_dir_skips)(const char *name);

void bios_read_dir(const char *dir, int (*skip)(const char *name))
{
    read_dir = dir ? dir : "";
    read_dir_skips = skip;
}

// The host path of a name in a directory.
static std::string path_in(const std::string &dir, const char *name)
{
    return dir.empty() ? std::string(name) : dir + "/" + name;
}

// The host path of a name in the run's directory.
static std::string host_path(const char *name)
{
    return path_in(file_dir, name);
}

static int new_handle(int fd)
{
    if (fd < 0)
    {
        return -1;
    }
    for (int h = 0; h < FILE_HANDLES; h++)
    {
        if (!file_used[h])
        {
            file_used[h] = 1;
            file_fds[h] = fd;
            // Handles 0-4 belong to DOS's standard devices.
            return h + 5;
        }
    }
    close(fd);
    return -1;
}

static int handle_fd(int handle)
{
    int h = handle - 5;
    if (h < 0 || h >= FILE_HANDLES || !file_used[h])
    {
        return -1;
    }
    return file_fds[h];
}

// Opens path for reading if it is a regular file; the descriptor, or -1
// with errno set. A pipe or device is opened without waiting for a writer
// and refused.
static int open_regular(const char *path, int flags)
{
    int fd = open(path, flags | O_NONBLOCK, 0644);
    if (fd < 0)
    {
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) < 0 || !S_ISREG(st.st_mode))
    {
        close(fd);
        errno = EACCES;
        return -1;
    }
    // Reads and writes of a regular file never wait anyhow.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int plat_file_open(const char *name)
{
    int fd = open_regular(host_path(name).c_str(), O_RDONLY);
    if (fd < 0 && errno == ENOENT && !read_dir.empty() &&
        !(read_dir_skips && read_dir_skips(name)))
    {
        fd = open_regular(path_in(read_dir, name).c_str(), O_RDONLY);
    }
    if (fd < 0)
    {
        return errno == ENOENT || errno == ENOTDIR ? -1 : FILE_NOT_OPENED;
    }
    return new_handle(fd);
}

// A disk that refuses new files, for tests of the save.
static int creates_fail;

void bios_fail_creates(int on)
{
    creates_fail = on;
}

int plat_file_create(const char *name)
{
    if (creates_fail)
    {
        return -1;
    }
    return new_handle(
        open_regular(host_path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC));
}

int plat_file_create_unique(const char *stem, char *name)
{
    if (creates_fail || strlen(stem) > 8)
    {
        return -1;
    }
    // Start where another program is unlikely to, and take the first
    // name nothing has: a leftover file or folder only costs a number.
    static unsigned next = (unsigned)getpid() * 7919u;
    for (int tries = 0; tries < 1000; tries++)
    {
        snprintf(name, 16, "%s%03u", stem, next++ % 1000);
        int fd = open(host_path(name).c_str(), O_WRONLY | O_CREAT | O_EXCL,
                      0644);
        if (fd >= 0)
        {
            return new_handle(fd);
        }
        if (errno != EEXIST)
        {
            return -1;
        }
    }
    return -1;
}

int plat_file_read(int handle, void *buffer, uint16_t count)
{
    int fd = handle_fd(handle);
    if (fd < 0)
    {
        return -1;
    }
    // One DOS read gives all it can; the host may give less at a time.
    int total = 0;
    while (total < count)
    {
        ssize_t n = read(fd, (uint8_t *)buffer + total, count - total);
        if (n < 0)
        {
            return -1;
        }
        if (n == 0)
        {
            break;
        }
        total += (int)n;
    }
    return total;
}

// Bytes the next writes may still put on the disk; -1 for no limit.
static long write_room = -1;

void bios_write_room(long bytes)
{
    write_room = bytes;
}

int plat_file_write(int handle, const void *buffer, uint16_t count)
{
    int fd = handle_fd(handle);
    if (fd < 0)
    {
        return -1;
    }
    if (write_room >= 0 && count > write_room)
    {
        count = (uint16_t)write_room;
    }
    if (write_room >= 0)
    {
        write_room -= count;
    }
    int total = 0;
    while (total < count)
    {
        ssize_t n =
            write(fd, (const uint8_t *)buffer + total, count - total);
        if (n <= 0)
        {
            // A full disk writes short; DOS reports the bytes written.
            return total > 0 ? total : (n < 0 ? -1 : 0);
        }
        total += (int)n;
    }
    return total;
}

int plat_file_close(int handle)
{
    int fd = handle_fd(handle);
    if (fd < 0)
    {
        return -1;
    }
    file_used[handle - 5] = 0;
    return close(fd) == 0 ? 0 : -1;
}

int plat_file_commit(int handle)
{
    int fd = handle_fd(handle);
    return fd >= 0 && fsync(fd) == 0 ? 1 : -1;
}

int plat_file_rename(const char *from, const char *to)
{
    return rename(host_path(from).c_str(), host_path(to).c_str()) == 0 ? 0
                                                                      : -1;
}

int plat_file_delete(const char *name)
{
    return unlink(host_path(name).c_str()) == 0 ? 0 : -1;
}

BIOS_SPEAKER bios_speaker;

void plat_timer_control(uint8_t value)
{
    // 0xB6: channel 2, low byte then high byte, square wave.
    if ((value & 0xC0) == 0x80)
    {
        bios_speaker.latch_bytes = 2;
    }
}

void plat_timer2_data(uint8_t value)
{
    BIOS_SPEAKER &s = bios_speaker;
    if (s.latch_bytes == 2)
    {
        s.divisor = (uint16_t)((s.divisor & 0xFF00) | value);
        s.latch_bytes = 1;
    }
    else if (s.latch_bytes == 1)
    {
        s.divisor = (uint16_t)((s.divisor & 0x00FF) | (value << 8));
        s.latch_bytes = 0;
        backend_speaker_changed(0);
    }
}

uint8_t plat_speaker_port_in()
{
    return bios_speaker.port61;
}

void plat_speaker_port_out(uint8_t value)
{
    uint8_t before = bios_speaker.port61;
    bios_speaker.port61 = value;
    if ((before & 3) != (value & 3))
    {
        backend_speaker_changed(1);
    }
}

// The pixel value at (x, y) of a frame.
static int pixel_of(const uint8_t *bytes, int x, int y)
{
    uint8_t b = bytes[row_start(y) + x / 4];
    return (b >> (6 - 2 * (x & 3))) & 3;
}

int bios_pixel(int x, int y)
{
    return pixel_of(frame, x, y);
}

int bios_write_png(const char *path)
{
    uint32_t rgb[4];
    bios_colours(rgb);
    return bios_write_png_of(path, frame, rgb);
}

int bios_write_png_of(const char *path, const uint8_t *bytes,
                      const uint32_t rgb[4])
{
    FILE *f = fopen(path, "wb");
    if (!f)
    {
        return -1;
    }
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr,
                                nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        fclose(f);
        return -1;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, 320, 200, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    uint8_t row[320 * 3];
    for (int y = 0; y < 200; y++)
    {
        for (int x = 0; x < 320; x++)
        {
            uint32_t c = rgb[pixel_of(bytes, x, y)];
            row[x * 3] = (uint8_t)(c >> 16);
            row[x * 3 + 1] = (uint8_t)(c >> 8);
            row[x * 3 + 2] = (uint8_t)c;
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return fclose(f) == 0 ? 1 : -1;
}

void bios_reset()
{
    bios_speaker = BIOS_SPEAKER{};
    memset(frame, 0, sizeof frame);
    bios_video = BIOS_VIDEO{};
    bios_break_handler = nullptr;
    plat_key_flush();
    write_room = -1;
    creates_fail = 0;
    read_dir.clear();
    read_dir_skips = nullptr;
    for (int h = 0; h < FILE_HANDLES; h++)
    {
        if (file_used[h])
        {
            close(file_fds[h]);
            file_used[h] = 0;
        }
    }
}
