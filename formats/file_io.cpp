/*
 * Reads files whole into memory and replaces files through a temporary one that is renamed into
 * place. The writing path goes from mkstemp through WriteAll, fsync and close to the rename, and
 * each step runs only if the data got through so far, except that the descriptor is always closed.
 * Failures are reported through errno, so its value has to be caught before a later call can
 * change it.
 */
#include "formats/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fmt {

// Returns false in every case so that callers can return its result directly. It reads errno, so
// call it straight after the failure or restore errno first.
static bool SetError(std::string* error, const std::string& what, const std::string& path)
{
    if (error) *error = what + " " + path + ": " + std::strerror(errno);
    return false;
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::string* error)
{
    out.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return SetError(error, "cannot open", path);
    // The size on disk, when known, is taken at once: growing the buffer read
    // by read copied a save file several times over.
    struct stat st {};
    // Only a hint for the buffer: the loop below reads to the end of the file, so a size of 0 or a
    // file that is not regular still works.
    if (::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        out.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
    bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) {
        out.clear();
        return SetError(error, "cannot read", path);
    }
    return true;
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped; a call
// interrupted by a signal is tried again.
static bool WriteAll(int fd, const std::uint8_t* p, std::size_t n)
{
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> data, std::string* error)
{
    // Placed in the target's own folder, because rename replaces a file atomically only within one
    // file system.
    std::string tmp = path + ".tmpXXXXXX";
    std::vector<char> name(tmp.begin(), tmp.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return SetError(error, "cannot create", path);
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    bool ok = WriteAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    int saved = errno;
    // close stands first so that it runs even after a failed write, and the descriptor is not
    // leaked.
    ok = (::close(fd) == 0) && ok;
    if (ok) {
        // mkstemp makes the file private; keep the old file's mode or use the usual one.
        struct stat st;
        ::chmod(name.data(), ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
        ok = std::rename(name.data(), path.c_str()) == 0;
        saved = errno;
    }
    if (!ok) {
        ::unlink(name.data());
        errno = saved;
        return SetError(error, "cannot write", path);
    }
    return true;
}

bool WriteFileAtomic(const std::string& path, const std::string& text, std::string* error)
{
    return WriteFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

} // namespace fmt
