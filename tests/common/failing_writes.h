// Writes that fail for every user, root included: a file-size limit of
// nothing makes each write into a regular file fail (EFBIG), so a test can
// show that a failed save keeps the file that was there. Permission bits
// would not do: CI runs as root, who writes into read-only folders.
#pragma once

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace krv_test {

class NoFileGrowth {
public:
    NoFileGrowth()
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Past the limit the kernel raises SIGXFSZ, whose default ends the process.
        savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoFileGrowth()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedSignal_);
    }
    NoFileGrowth(const NoFileGrowth&) = delete;
    NoFileGrowth& operator=(const NoFileGrowth&) = delete;

private:
    rlimit saved_{};
    void (*savedSignal_)(int) = SIG_DFL;
};

// Makes a file unwritable for everyone, or writable again: the mode bits for
// an ordinary user, the immutable attribute for root (whom mode bits do not
// bind). False where neither can be set here.
inline bool SetReadOnlyForEveryone(const std::filesystem::path& file, bool on)
{
    if (::geteuid() != 0) {
        std::error_code ec;
        std::filesystem::permissions(file, on ? std::filesystem::perms::owner_read : std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ec);
        return !ec;
    }
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace krv_test
