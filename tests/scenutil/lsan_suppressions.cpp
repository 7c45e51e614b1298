// The window tests measure text through fontconfig, whose font cache lives
// as long as the process; the leak checker is told to waive that library only.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
