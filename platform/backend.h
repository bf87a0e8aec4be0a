// backend.h -- what a backend gives the machine.
//
// The machine's services (cga, keyboard, dos_files, pit) are the same on
// every host. A backend adds only what differs from host to host, and it
// is these and the two host services of platform.h, plat_ticks and
// plat_exit:
//
//   backend_keys_wanted     how keys arrive
//   plat_ticks              what time it is
//   backend_speaker_changed where the speaker sounds
//   plat_exit               how the program ends
//
// and a main that sets the folders (dos_files.h) and runs the program.
// How the frame is shown is the backend's own affair: it reads
// plat_frame() and cga_colours() whenever it likes, most simply from
// inside backend_keys_wanted and plat_ticks, which every wait of the
// program polls. Not for the game: only platform/, backends/, tools/ and
// tests/ include this header.

#pragma once

// Called when the program asks for a key and the BIOS buffer is empty:
// the backend pushes keys that have arrived (keyboard_push), and may
// show the frame, pump its events, sleep or yield first.
void backend_keys_wanted();

// Told when timer channel 2 has a new divisor (gate 0) or the gate bits
// of port 61h have changed (gate 1); pit_speaker holds both.
void backend_speaker_changed(int gate);
