// items.cpp -- finding, copying and unpacking the items of a data file.

#include "questions/items.h"

// Finds items by scanning a loaded file for separators and copies their texts into fixed buffers.
// A lookup beyond the last item gives the end of the loaded bytes, where the loader's NUL makes an
// empty text. The pointers returned lead into the file's own buffer, so they hold only until its
// next load.
const uint8_t question_counts[QUESTION_FILES] = {
    20, 15, 15, 21, 22, 22, 27, 15, 20, 18, 28, 13, 31, 21, 21, 13, 16, 52, 11,
    14, 16, 35, 11, 23, 21, 23, 25, 16, 18, 30, 29, 18, 15, 16, 24, 14, 13,
};

int first_index_record(int f)
{
    // Each group counts from its own first file: file 19 starts at 17 and gives 52 + 11 = 63.
    int first = f < NATIONAL_FILES ? 0 : NATIONAL_FILES;
    int records = 0;
    for (int g = first; g < f; g++)
    {
        records += question_counts[g];
    }
    return records;
}

int skip_items(const DATA_FILE &f, uint8_t separator, int pos, int n)
{
    for (int i = 0; i < n; i++)
    {
        while (pos < f.count && f.bytes[pos] != separator)
        {
            pos++;
        }
        if (pos >= f.count)
        {
            return f.count;
        }
        pos++;
    }
    return pos;
}

void read_record(const DATA_FILE &f, int r, uint8_t record[INDEX_RECORD])
{
    for (int i = 0; i < INDEX_RECORD; i++)
    {
        int at = INDEX_RECORD * r + i;
        record[i] = at < f.count ? f.bytes[at] : 0;
    }
}

const char *item_text(const DATA_FILE &f, int n)
{
    return (const char *)f.bytes + skip_items(f, ITEM_SEP, 0, n);
}

const char *indexed_item(const DATA_FILE &f, int n)
{
    // Item 0, the file's title, is never shown: it reads as empty, like an
    // item the file does not reach.
    return n < 1 ? (const char *)f.bytes + f.count : item_text(f, n);
}

void copy_item(char *dest, int size, const char *text)
{
    int i = 0;
    while (i < size - 1 && text[i] != 0 && text[i] != (char)ITEM_SEP)
    {
        dest[i] = text[i];
        i++;
    }
    dest[i] = 0;
}

void unpack_text(char *text)
{
    char scratch[TEXT_SIZE];
    // Reads from a copy because the output can outrun the input: the byte 0xE1 becomes a space and
    // 'a', which in place would overwrite the next unread byte.
    copy_item(scratch, sizeof scratch, text);
    int out = 0;
    for (int i = 0; scratch[i] && out < TEXT_SIZE - 1; i++)
    {
        uint8_t b = (uint8_t)scratch[i];
        if (b & 0x80)
        {
            text[out++] = ' ';
            if (out == TEXT_SIZE - 1)
            {
                break;
            }
            b &= 0x7F;
        }
        text[out++] = (char)b;
    }
    text[out] = 0;
}
