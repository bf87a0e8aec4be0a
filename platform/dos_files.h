// dos_files.h -- where the DOS file services find the program's files.
//
// The file services of platform.h work on the host's files, in a run
// folder that a backend's main sets, with the installed data files in a
// second folder to read from. The limits here let tests make a full disk.
// Not for the game: only platform/, backends/, tools/ and tests/ include
// this header.

#pragma once

// The directory that file names are relative to ("" = the current one).
void dos_file_dir(const char *dir);

// A second directory that files are read from when the first has no file
// of the name (the installed data files), except the names skip picks
// (null: none); "" for none.
void dos_read_dir(const char *dir, int (*skip)(const char *name));

// A disk with room for only so many more bytes (-1: as much as the host
// has), so that writes come out short.
void dos_write_room(long bytes);

// A disk on which no file can be created (0: as the host allows).
void dos_fail_creates(int on);

// How many renames and deletes the program has made: a file is put in
// place by a rename, so a host that copies the run folder elsewhere (a
// browser's storage) copies it when the count has moved.
unsigned dos_files_changes();

// Calls watch with the name of each file the program opens for reading,
// once it is open (null: none); a backend learns from it which picture
// the program is about to show. The watch stays over a reset, as the run
// directory does.
void dos_watch_opens(void (*watch)(const char *name));

// Closes the program's files and lifts the limits and the second
// directory; the run directory stays.
void dos_files_reset();
