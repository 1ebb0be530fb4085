// fontconfig keeps a few blocks for the whole process and never frees them;
// the leak checker is told so here, for this test program only.

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
