#include "files/replace_file.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/replace_file_posix.hpp"
#include "files/replace_target.hpp"
#include "files/unchanged_file.hpp"

namespace quorvex::files {
namespace {

namespace fs = std::filesystem;

constexpr std::array kCleanupSignals = {SIGHUP, SIGINT, SIGTERM, SIGXFSZ};

std::string Reason(std::string_view what, const fs::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

fs::path FolderOf(const fs::path& target) {
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

fs::path TemporaryPath(const fs::path& folder) {
    static std::random_device random;
    char name[32];
    std::snprintf(name, sizeof name, ".quorvex-%08x.tmp", static_cast<unsigned>(random()));
    return folder / name;
}

// Holds the cleanup signals back, so that a step such as link-then-rename
// either completes or is undone before one of them can end the process.
class BlockedSignals {
public:
    BlockedSignals() {
        sigset_t set;
        sigemptyset(&set);
        for (const int signal : kCleanupSignals) sigaddset(&set, signal);
        sigprocmask(SIG_BLOCK, &set, &previous_);
    }
    BlockedSignals(const BlockedSignals&) = delete;
    BlockedSignals& operator=(const BlockedSignals&) = delete;
    ~BlockedSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

private:
    sigset_t previous_;
};

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }
    int Get() const { return fd_; }
    bool Close() {
        const bool closed = fd_ < 0 || close(fd_) == 0;
        fd_ = -1;
        return closed;
    }

private:
    int fd_;
};

// A replaced file keeps its permissions, as editors keep them; a new one
// gets the default mode under the umask. The set-id and sticky bits have
// no use on a source file and are not carried over.
std::optional<mode_t> ModeToKeep(const fs::path& target) {
    struct stat status {};
    if (stat(target.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return status.st_mode & 0777;
}

// Gives 0, or the error that stopped the write.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Sets the kept mode, writes the content and flushes it to the disk; on
// failure gives the reason, naming the target rather than the temporary file.
std::optional<std::string> Fill(int fd, const fs::path& target, const FileContent& content) {
    if (const std::optional<mode_t> mode = ModeToKeep(target); mode && fchmod(fd, *mode) != 0)
        return Reason("cannot keep the permissions of", target, errno);
    int error = 0;
    content([&](std::string_view piece) {
        if (error == 0) error = WriteAll(fd, piece);
        return error == 0;
    });
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (error != 0) return Reason("cannot write", target, error);
    return std::nullopt;
}

// The path that RemoveOnSignal's handler removes; written only while the
// handler is not armed.
char pendingRemoval[4096];
volatile std::sig_atomic_t removalArmed = 0;
std::array<bool, kCleanupSignals.size()> handlerInstalled{};
std::array<struct sigaction, kCleanupSignals.size()> previousActions{};

extern "C" void RemoveAndRaise(int signal) {
    if (removalArmed) unlink(pendingRemoval);
    // SA_RESETHAND has put back the default action; it ends the process as
    // soon as the handler returns.
    raise(signal);
}

std::optional<std::string> RenameInto(const fs::path& from, const fs::path& target) {
    if (std::rename(from.c_str(), target.c_str()) == 0) return std::nullopt;
    const int error = errno;
    unlink(from.c_str());
    return Reason("cannot replace", target, error);
}

// Where the system or the file system offers no atomic step: the target is
// checked, then replaced, which leaves a moment between the two.
std::optional<std::string> CheckThenRename(const fs::path& from, const fs::path& target, const ReplaceGuard& guard) {
    std::optional<std::string> reason;
    try {
        reason = NotAsRead(guard, target);
    } catch (...) {
        unlink(from.c_str());
        throw;
    }
    if (!reason) return RenameInto(from, target);
    unlink(from.c_str());
    return reason;
}

bool NoSuchStep(int error) {
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP || error == EPERM ||
           error == EMLINK;
}

// A link is made only where there is no file, in one step.
std::optional<std::string> LinkWhereStillMissing(const fs::path& from, const fs::path& target,
                                                 const ReplaceGuard& guard) {
    if (link(from.c_str(), target.c_str()) == 0) {
        unlink(from.c_str());
        return std::nullopt;
    }
    const int error = errno;
    if (error != EEXIST && NoSuchStep(error)) return CheckThenRename(from, target, guard);
    unlink(from.c_str());
    return error == EEXIST ? MadeMeanwhile(guard) : Reason("cannot replace", target, error);
}

#ifdef RENAME_EXCHANGE
bool Exchange(const fs::path& one, const fs::path& other) {
    return renameat2(AT_FDCWD, one.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE) == 0;
}

bool SameFile(const fs::path& path, const struct stat& file) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && status.st_dev == file.st_dev && status.st_ino == file.st_ino;
}

// The displaced file, now at `aside`, goes back in place and the new one is
// removed. Should yet another file have taken the place meanwhile, it stays,
// as it would have stayed had this run not been there.
void PutBack(const fs::path& aside, const fs::path& target, const struct stat& written) {
    if (!Exchange(aside, target)) {
        std::rename(aside.c_str(), target.c_str());
        return;
    }
    if (!SameFile(aside, written)) Exchange(aside, target);
    unlink(aside.c_str());
}

// The new file and the target trade places in one step, so the file the
// guard then checks is the very one displaced, whatever was saved until then.
std::optional<std::string> ExchangeIfUnchanged(const fs::path& from, const fs::path& target,
                                               const ReplaceGuard& guard) {
    struct stat written {};
    if (lstat(from.c_str(), &written) != 0) {
        const int error = errno;
        unlink(from.c_str());
        return Reason("cannot replace", target, error);
    }
    if (!Exchange(from, target)) {
        const int error = errno;
        if (NoSuchStep(error)) return CheckThenRename(from, target, guard);
        unlink(from.c_str());
        return error == ENOENT ? ChangedMeanwhile(guard) : Reason("cannot replace", target, error);
    }
    std::optional<std::string> reason;
    try {
        reason = NotAsRead(guard, from);
    } catch (...) {
        PutBack(from, target, written);
        throw;
    }
    if (reason) PutBack(from, target, written);
    else unlink(from.c_str());
    return reason;
}
#else
std::optional<std::string> ExchangeIfUnchanged(const fs::path& from, const fs::path& target,
                                               const ReplaceGuard& guard) {
    return CheckThenRename(from, target, guard);
}
#endif

// Puts the complete file `from` in the target's place, or removes it.
std::optional<std::string> PutInPlace(const fs::path& from, const fs::path& target, const ReplaceCondition& condition) {
    if (!condition) return RenameInto(from, target);
    if (!condition->read->stamp) return LinkWhereStillMissing(from, target, *condition);
    return ExchangeIfUnchanged(from, target, *condition);
}

}  // namespace

RemoveOnSignal::RemoveOnSignal(const fs::path& path) {
    const std::string& text = path.native();
    if (text.size() >= sizeof pendingRemoval) return;
    std::memcpy(pendingRemoval, text.c_str(), text.size() + 1);
    removalArmed = 1;
    for (std::size_t i = 0; i < kCleanupSignals.size(); ++i) {
        struct sigaction current {};
        if (sigaction(kCleanupSignals[i], nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = RemoveAndRaise;
        action.sa_flags = SA_RESETHAND;
        sigfillset(&action.sa_mask);
        handlerInstalled[i] = sigaction(kCleanupSignals[i], &action, &previousActions[i]) == 0;
    }
}

RemoveOnSignal::~RemoveOnSignal() {
    Disarm();
    for (std::size_t i = 0; i < kCleanupSignals.size(); ++i) {
        if (handlerInstalled[i]) sigaction(kCleanupSignals[i], &previousActions[i], nullptr);
        handlerInstalled[i] = false;
    }
}

void RemoveOnSignal::Disarm() noexcept {
    removalArmed = 0;
}

bool TryReplaceThroughUnnamedFile(const fs::path& target, const FileContent& content,
                                  std::optional<std::string>& failure, const ReplaceCondition& condition) {
#ifdef O_TMPFILE
    const fs::path folder = FolderOf(target);
    FileDescriptor file(open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (file.Get() < 0) return false;
    if ((failure = Fill(file.Get(), target, content))) return true;
    // Naming the file through /proc needs no privilege, unlike AT_EMPTY_PATH.
    const std::string self = "/proc/self/fd/" + std::to_string(file.Get());
    const BlockedSignals blocked;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path named = TemporaryPath(folder);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            failure = PutInPlace(named, target, condition);
            if (!file.Close() && !failure) failure = Reason("cannot write", target, errno);
            return true;
        }
        if (errno == ENOENT) return false;  // no /proc
        if (errno != EEXIST) {
            failure = Reason("cannot write", target, errno);
            return true;
        }
    }
    failure = Reason("cannot write", target, EEXIST);
    return true;
#else
    (void)target, (void)content, (void)failure, (void)condition;
    return false;
#endif
}

std::optional<std::string> ReplaceThroughNamedFile(const fs::path& target, const FileContent& content,
                                                   const ReplaceCondition& condition) {
    const fs::path folder = FolderOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path path = TemporaryPath(folder);
        std::optional<RemoveOnSignal> removal;
        int fd = -1;
        {
            const BlockedSignals blocked;
            fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) removal.emplace(path);
        }
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return Reason("cannot write", target, errno);
        FileDescriptor file(fd);
        std::optional<std::string> failure;
        try {
            failure = Fill(fd, target, content);
        } catch (...) {
            const BlockedSignals blocked;
            unlink(path.c_str());
            removal->Disarm();
            throw;
        }
        if (!failure && !file.Close()) failure = Reason("cannot write", target, errno);
        const BlockedSignals blocked;
        if (!failure) failure = PutInPlace(path, target, condition);
        else unlink(path.c_str());
        removal->Disarm();
        return failure;
    }
    return Reason("cannot write", target, EEXIST);
}

std::optional<std::string> ReplaceWholeFile(const fs::path& target, const FileContent& content,
                                       const ReplaceCondition& condition) {
    const ReplaceTarget resolved = ResolveReplaceTarget(target);
    if (resolved.refused) return resolved.refused;
    std::optional<std::string> failure;
    if (TryReplaceThroughUnnamedFile(resolved.file, content, failure, condition)) return failure;
    return ReplaceThroughNamedFile(resolved.file, content, condition);
}

}  // namespace quorvex::files
