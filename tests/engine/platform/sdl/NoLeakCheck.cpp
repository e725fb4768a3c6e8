// SDL and Mesa keep small allocations until the process ends, which LeakSanitizer reports as leaks; leak checks
// stay on for every test that does not open SDL. The sanitizer runtime reads this at start-up.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
