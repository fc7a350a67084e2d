// Preloaded into a run of quorvex to stand for another program at work at
// the worst moments of the run. Each command runs once, in a shell:
// - QUORVEX_RUN_DURING_WRITE the first time the run flushes a file to the
//   disk, which it does once a new file is complete and before that file
//   takes the old one's place;
// - QUORVEX_RUN_BEFORE_RENAME just before the first rename, exchange or link
//   that puts a file in place, after every check the run makes first;
// - QUORVEX_RUN_BEFORE_OPENING just before the run opens the path
//   QUORVEX_OPENING, after it has looked at what the path is.
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>

namespace {

template <typename Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void RunOnce(const char* variable) {
    const char* command = std::getenv(variable);
    if (!command) return;
    const std::string copy = command;
    // Neither this command nor a quorvex it starts runs it again.
    unsetenv(variable);
    unsetenv("LD_PRELOAD");
    if (std::system(copy.c_str()) != 0) std::abort();
}

void BeforeOpening(const char* path) {
    const char* watched = std::getenv("QUORVEX_OPENING");
    if (watched && path && std::strcmp(path, watched) == 0) RunOnce("QUORVEX_RUN_BEFORE_OPENING");
}

mode_t ModeOf(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" int fsync(int fd) {
    RunOnce("QUORVEX_RUN_DURING_WRITE");
    return Real<int (*)(int)>("fsync")(fd);
}

extern "C" int rename(const char* from, const char* to) {
    RunOnce("QUORVEX_RUN_BEFORE_RENAME");
    return Real<int (*)(const char*, const char*)>("rename")(from, to);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    RunOnce("QUORVEX_RUN_BEFORE_RENAME");
    return Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(fromFolder, from, toFolder, to,
                                                                                    flags);
}

extern "C" int link(const char* from, const char* to) {
    RunOnce("QUORVEX_RUN_BEFORE_RENAME");
    return Real<int (*)(const char*, const char*)>("link")(from, to);
}

extern "C" std::FILE* fopen(const char* path, const char* mode) {
    BeforeOpening(path);
    return Real<std::FILE* (*)(const char*, const char*)>("fopen")(path, mode);
}

extern "C" int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    BeforeOpening(path);
    return Real<int (*)(const char*, int, ...)>("open")(path, flags, mode);
}
