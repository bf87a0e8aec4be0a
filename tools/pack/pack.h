// pack.h -- the content compiler: plain-text sources to the game's data
// files, the checks that refuse what the game could not show, and the way
// back from data files to sources.
//
// Sources are records of "key: text" fields separated by blank lines;
// indented lines continue a field, '#' at the start of a line is a
// comment, and "\n" in a text breaks its line by hand. Texts are wrapped
// to the box that shows them unless broken by hand.

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct PACK_FIELD
{
    std::string key;
    std::string text; // with '\n' for breaks made by hand
    int line;
};

struct PACK_RECORD
{
    std::vector<PACK_FIELD> fields;
    int line;
};

struct PACK_SOURCE
{
    std::string path;
    std::vector<PACK_RECORD> records;
};

// What a run reports: refusals as "file:line: message", and notes.
struct PACK_LOG
{
    std::vector<std::string> errors;
    std::vector<std::string> notes;
    std::vector<std::string> stand_in_names;   // sources built as stand-ins
    std::vector<std::string> missing_pictures; // names with no NAME.png
};

// The built data folder: file name to bytes.
typedef std::map<std::string, std::vector<uint8_t>> PACK_FILES;

// Where a text is shown: its width, the width of its first line, how many
// lines and characters (NUL excluded) it may have. The widths are those of
// the game's boxes (game/boxes.h) and appointments page.
struct PACK_BOX
{
    const char *name;
    int width;
    int first_width;
    int max_lines;
    int max_chars;
};

extern const PACK_BOX BOX_QUESTION_WIDE;
extern const PACK_BOX BOX_QUESTION_NARROW;
extern const PACK_BOX BOX_ANSWER;
extern const PACK_BOX BOX_MESSAGE;
extern const PACK_BOX BOX_TIP;
extern const PACK_BOX BOX_INVITATION;
extern const PACK_BOX BOX_ANNOUNCEMENT;
extern const PACK_BOX BOX_APPOINTMENT;

// Reads a source text into records. Returns 1, or -1 with errors logged.
int pack_parse(const std::string &path, const std::string &text,
               PACK_SOURCE &source, PACK_LOG &log);

// Fits a text to a box: wrapped at spaces, or as broken by hand. Returns 1
// with the laid-out text, or -1 with a message.
int pack_lay_out(const std::string &text, const PACK_BOX &box, std::string &out,
                 std::string &message);

// Packs the spaces of a question text: a space before a character 0x20-0x7D
// or a line break becomes one byte with bit 7 set.
std::string pack_spaces(const std::string &text);

// Builds the files of each kind from its source into files. A missing
// source (null) builds a stand-in. Each returns 1, or -1 after logging.
int pack_question_file(int file, const PACK_SOURCE *source, PACK_FILES &files,
                       PACK_LOG &log);
int pack_career(int career, const PACK_SOURCE *source, PACK_FILES &files,
                PACK_LOG &log);
int pack_remarks(const PACK_SOURCE *source, PACK_FILES &files, PACK_LOG &log);

// The indexes et0.qax and et1.qax from the records of the question files
// built before (kept in files under "index:N").
void pack_indexes(PACK_FILES &files);

// Builds a whole data folder from a source folder (questions/etN.txt,
// careers/careerN.txt, remarks.txt) and notes the pictures that have no
// pictures/NAME.png. Any other file is refused, by name, except those
// under desktop/, the NAME.cfg of a picture and hidden files. Returns 1,
// or -1 after logging.
int pack_folder(const std::string &source_dir, PACK_FILES &files,
                PACK_LOG &log);

// The names of the game's pictures and figure frames (NAME for
// pictures/NAME.png), in the game's order.
std::vector<std::string> pack_picture_names();

// Names in a few words: runs of numbered names of one stem and extension
// as a range, "questions/et17.txt" to "et36.txt" as
// "questions/et17-36.txt", "border1" to "border4" as "border1-4".
std::string pack_ranges(const std::vector<std::string> &names);

// How full each built file is, a line each.
std::vector<std::string> pack_fullness(const PACK_FILES &files);

// What the build says of the content, in a few lines: how many sources
// and pictures are stand-ins and which, the three fullest files, and
// details, the command that tells more (no line for it when "").
std::vector<std::string> pack_summary(const PACK_FILES &files,
                                      const PACK_LOG &log,
                                      const std::string &details);

// Turns a data folder's files back into source texts (path to text).
int pack_reverse(const PACK_FILES &files,
                 std::map<std::string, std::string> &sources, PACK_LOG &log);
