// Preloaded into a run of quorvex to stand for another program at work while
// the run writes: the first time the run flushes a file to the disk, which
// it does once a new file is complete and before that file takes the old
// one's place, the shell command in QUORVEX_RUN_DURING_WRITE is run.
#include <dlfcn.h>

#include <cstdlib>
#include <string>

extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    if (const char* command = std::getenv("QUORVEX_RUN_DURING_WRITE")) {
        const std::string copy = command;
        // Neither this command nor a quorvex it starts runs it again.
        unsetenv("QUORVEX_RUN_DURING_WRITE");
        unsetenv("LD_PRELOAD");
        if (std::system(copy.c_str()) != 0) std::abort();
    }
    return real(fd);
}
