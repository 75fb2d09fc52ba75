// The sanitizer options every target starts with (ASAN_OPTIONS in the environment
// still override them).  Measured on the RTF tokenizer: the memory the code holds
// stays at some 25 MB, yet a run with the default options grows to about 1 GB in
// six minutes, as freed memory waits in the 256 MB quarantine and the allocator
// keeps what it once took.  A 16 MB quarantine and memory given back to the
// system keep a long run level; leaks are not looked for (Qt keeps some memory
// for the whole process).
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=16:allocator_release_to_os_interval_ms=1000:detect_leaks=0";
}
