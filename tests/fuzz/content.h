// content.h -- one source of the content compiler built and turned back
// on its own, for the fuzz targets of the compiler.
//
// A source is named by its path in a source folder: questions/etN.txt,
// careers/careerN.txt or remarks.txt. Built alone, a question file's
// records stand in its group's index where the game looks for them, after
// zeros in the place of the files before it.
#pragma once

#include "tools/pack/pack.h"

#include <string>

// The kinds of source and the names of the files each builds.
std::vector<std::string> content_files(const std::string &path);

// Builds a source as its path says into files; 1, or -1 after logging.
int content_build(const std::string &path, const PACK_SOURCE &source,
                  PACK_FILES &files, PACK_LOG &log);

// Parses a source text and builds it; 1, or -1 after logging.
int content_build_text(const std::string &path, const std::string &text,
                       PACK_FILES &files, PACK_LOG &log);

// The source text of path turned back from files; 1, or -1 when the files
// do not give it.
int content_reverse(const std::string &path, const PACK_FILES &files,
                    std::string &text);

// Files built by the compiler turn back into a source that builds to the
// same bytes and turns back into itself; a fuzz failure otherwise.
void content_check_round_trip(const std::string &path, const PACK_FILES &built);
