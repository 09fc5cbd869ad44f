// Stvor, the calculator of a leading line.
#include "MainProgram.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    return stvor::RunMainProgram(instance);
}
