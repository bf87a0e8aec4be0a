// machine.cpp -- the power-on reset of every service of the machine.

#include "platform/machine.h"
#include "platform/cga.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "platform/pit.h"

void machine_reset()
{
    pit_reset();
    cga_reset();
    keyboard_reset();
    dos_files_reset();
}
