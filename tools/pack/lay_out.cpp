// lay_out.cpp -- the boxes texts are shown in, and texts fitted to them:
// wrapped at spaces or as broken by hand, and the spaces of question
// texts packed.

#include "tools/pack/pack.h"
#include "game/boxes.h"
#include "questions/appointments.h"
#include "questions/items.h"

#include <sstream>

// A box shows nine lines at the most, so that a question keeps clear of
// the answer box below it, and an answer of the message line.
constexpr int BOX_LINES = 9;

// A box as wide as a window's inside; texts fill a buffer of size bytes.
static constexpr PACK_BOX box_of(const char *name, const WND &w, int lines,
                                 int size)
{
    return PACK_BOX{name, wnd_columns(w), wnd_columns(w), lines, size - 1};
}

const PACK_BOX BOX_QUESTION_WIDE =
    box_of("wide question box", QUESTION_BOX, BOX_LINES, TEXT_SIZE);
const PACK_BOX BOX_QUESTION_NARROW =
    box_of("narrow question box", QUESTION_NARROW_BOX, BOX_LINES, TEXT_SIZE);
const PACK_BOX BOX_ANSWER =
    box_of("answer box", ANSWER_BOX, BOX_LINES, TEXT_SIZE);
const PACK_BOX BOX_MESSAGE = box_of("message line", MESSAGE_LINE, 1, TEXT_SIZE);
const PACK_BOX BOX_TIP =
    box_of("question box", QUESTION_BOX, BOX_LINES, TIP_SIZE);
const PACK_BOX BOX_INVITATION =
    box_of("question box", QUESTION_BOX, BOX_LINES, INVITATION_SIZE);
const PACK_BOX BOX_ANNOUNCEMENT =
    box_of("announcement box", ANNOUNCE_BOX, BOX_LINES, TEXT_SIZE);
// The appointment is written from its column of its row of the page, and
// the page's last row stays free: the line written there would end, and
// the page scroll.
const PACK_BOX BOX_APPOINTMENT = {
    "appointments page", wnd_columns(APPOINTMENT_PAGE),
    wnd_columns(APPOINTMENT_PAGE) - APPOINTMENT_COLUMN,
    wnd_rows(APPOINTMENT_PAGE) - APPOINTMENT_ROW - 1, APPOINTMENT_SIZE - 1};

static std::vector<std::string> split_lines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;)
    {
        size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl - start));
        if (nl == std::string::npos)
        {
            return lines;
        }
        start = nl + 1;
    }
}

// The lines of a text broken by hand, none wider than its box: 1, or -1
// with a message.
static int lines_broken(const std::string &text, const PACK_BOX &box,
                        std::vector<std::string> &lines, std::string &message)
{
    lines = split_lines(text);
    for (size_t i = 0; i < lines.size(); i++)
    {
        int width = i == 0 ? box.first_width : box.width;
        if ((int)lines[i].size() > width)
        {
            message = "line " + std::to_string(i + 1) + " has " +
                      std::to_string(lines[i].size()) + " characters; the " +
                      box.name + " holds " + std::to_string(width);
            return -1;
        }
    }
    return 1;
}

// The words of a text wrapped at spaces to its box: 1, or -1 with a
// message when a word is wider than its line.
static int lines_wrapped(const std::string &text, const PACK_BOX &box,
                         std::vector<std::string> &lines, std::string &message)
{
    std::istringstream words(text);
    std::string word;
    std::string line;
    while (words >> word)
    {
        int width = lines.empty() ? box.first_width : box.width;
        if ((int)word.size() > width)
        {
            message = "the word '" + word + "' is wider than the " + box.name +
                      " (" + std::to_string(width) + " columns)";
            return -1;
        }
        if (line.empty())
        {
            line = word;
        }
        else if ((int)(line.size() + 1 + word.size()) <= width)
        {
            line += " " + word;
        }
        else
        {
            lines.push_back(line);
            line = word;
        }
    }
    lines.push_back(line);
    return 1;
}

int pack_lay_out(const std::string &text, const PACK_BOX &box, std::string &out,
                 std::string &message)
{
    if (text.empty())
    {
        message = "the text is empty";
        return -1;
    }
    std::vector<std::string> lines;
    int laid = text.find('\n') != std::string::npos
                   ? lines_broken(text, box, lines, message)
                   : lines_wrapped(text, box, lines, message);
    if (laid < 0)
    {
        return -1;
    }
    if ((int)lines.size() > box.max_lines)
    {
        message = std::to_string(lines.size()) + " lines; the " + box.name +
                  " shows at most " + std::to_string(box.max_lines);
        return -1;
    }
    out.clear();
    for (size_t i = 0; i < lines.size(); i++)
    {
        out += (i ? "\n" : "") + lines[i];
    }
    if ((int)out.size() > box.max_chars)
    {
        message = std::to_string(out.size()) +
                  " characters; its buffer "
                  "holds " +
                  std::to_string(box.max_chars);
        return -1;
    }
    return 1;
}

std::string pack_spaces(const std::string &text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); i++)
    {
        unsigned char next = i + 1 < text.size() ? text[i + 1] : 0;
        // Not before '~', which would then no longer separate items.
        if (text[i] == ' ' && ((next >= 0x20 && next <= 0x7D) || next == '\n'))
        {
            out += (char)(0x80 | next);
            i++;
        }
        else
        {
            out += text[i];
        }
    }
    return out;
}
