// sdl_video.h -- the window showing the CGA frame.
//
// The program hands over a copy of the frame in its colours when it has
// changed (video_hand_over, from its polls); the main thread draws the
// copy it was last handed, scaled to the window, when it changes or the
// window asks for it. The window's own keys (fullscreen, the pixels'
// shape, a screenshot) never reach the program.

#pragma once

#include <SDL.h>

// Opens the window; 1, or -1 when it cannot be.
int video_start();

// The window open.
SDL_Window *video_window();

// The program's thread: hands the frame over when it has changed.
void video_hand_over();

// The main thread: takes a key of the window's own; 1 when k was one.
int video_window_key(const SDL_KeyboardEvent &k);

// The main thread: takes the window's events; 1 when e was one.
int video_handle(const SDL_Event &e);

// The main thread: how long to wait for events (ms, -1 for as long as
// it takes) before video_idle must run.
int video_wait_ms();

// The main thread, after each round of events: ends a message in the
// title that has had its time and draws the window if it must.
void video_idle();

// Closes the window.
void video_stop();
