// The headless screen fixture is shared with the shell's tests; it is built
// into this binary from there rather than copied.
#include "../shell/screen_fixture.cpp"
