/* Stand-in emulator: writes the moment it started (CLOCK_REALTIME, nanoseconds) and its first
   argument to the file named by BENCH_STAMP, through a temporary name and a rename. */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

int main(int argc, char **argv)
{
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const char *stamp = getenv("BENCH_STAMP");
    if (!stamp)
        return 1;
    char part[4096];
    snprintf(part, sizeof part, "%s.part", stamp);
    FILE *f = fopen(part, "w");
    if (!f)
        return 1;
    fprintf(f, "%lld\n%s\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec, argc > 1 ? argv[1] : "");
    fclose(f);
    return rename(part, stamp) == 0 ? 0 : 1;
}
