// sdl_timer.cpp -- the BIOS count on the host's monotonic clock, and the
// sleeps of the program's polls.

#include "platform/sdl/sdl_timer.h"
#include "platform/platform.h"

#include <cerrno>
#include <ctime>
#include <semaphore.h>

// The program's sleeps end early for a key, the close button or a stop
// signal; posting a semaphore is allowed in a signal handler.
static sem_t wake;

// The clock: the BIOS count at the start, and when that was.
static uint32_t start_ticks;
static int64_t start_ns;

int64_t timer_now_ns()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (int64_t)ts.tv_sec * 1000000000 + ts.tv_nsec;
}

void timer_start()
{
    sem_init(&wake, 0, 0);
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    uint64_t seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    start_ticks =
        (uint32_t)(seconds * PLAT_TIMER_HZ / 65536 % PLAT_TICKS_A_DAY);
    start_ns = timer_now_ns();
}

void timer_wake()
{
    int value = 0;
    if (sem_getvalue(&wake, &value) == 0 && value > 0)
    {
        return;
    }
    sem_post(&wake);
}

void timer_wake_from_signal()
{
    sem_post(&wake);
}

void timer_sleep_until(int64_t until)
{
    struct timespec ts;
    ts.tv_sec = (time_t)(until / 1000000000);
    ts.tv_nsec = (long)(until % 1000000000);
    while (sem_clockwait(&wake, CLOCK_MONOTONIC, &ts) != 0 && errno == EINTR)
    {
    }
}

// The BIOS count at a moment: ticks since local midnight, PLAT_TIMER_HZ /
// 65536 a second, wrapping at midnight.
static uint64_t ticks_done(int64_t ns)
{
    uint64_t us = (uint64_t)(ns - start_ns) / 1000;
    return us * PLAT_TIMER_HZ / 65536000000ull;
}

uint32_t timer_ticks_now()
{
    return (uint32_t)((start_ticks + ticks_done(timer_now_ns())) %
                      PLAT_TICKS_A_DAY);
}

// When the count next changes.
int64_t timer_next_tick_ns()
{
    uint64_t done = ticks_done(timer_now_ns());
    uint64_t us =
        ((done + 1) * 65536000000ull + PLAT_TIMER_HZ - 1) / PLAT_TIMER_HZ;
    return start_ns + (int64_t)us * 1000;
}
