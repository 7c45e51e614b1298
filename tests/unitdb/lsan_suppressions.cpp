// Fontconfig keeps its font cache for the life of the process and frees it
// at no point a leak checker can see; the editor's window tests measure text
// through it. Only that library's allocations are waived.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
