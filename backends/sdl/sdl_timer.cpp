// sdl_timer.cpp -- the BIOS count on the host's monotonic clock, and the
// sleeps of the program's polls.

#include "backends/sdl/sdl_timer.h"
#include "backends/host_clock.h"

#include <cerrno>
#include <ctime>
#include <semaphore.h>

// The program's sleeps end early for a key, the close button or a stop
// signal; posting a semaphore is allowed in a signal handler.
static sem_t wake;

HOST_CLOCK timer_bios_clock;

void timer_start()
{
    sem_init(&wake, 0, 0);
    host_clock_start_local(timer_bios_clock);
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
