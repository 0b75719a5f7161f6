/*
 * Reads a whole regular file into a string or a byte vector through one shared template. Type and
 * size are checked on the open descriptor rather than the path, so they describe the very file
 * that is read. Failures gather in one text, and a single exit closes the descriptor and decides
 * the result from whether that text is empty.
 */
#include "Platform/System/BoundedFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace System
{
    namespace
    {
        std::string Because(int error)
        {
            // ENOTDIR means that a parent in the path is not a folder, so the target cannot exist
            // either.
            if (error == ENOENT || error == ENOTDIR)
                return "does not exist";
            return std::string("cannot be opened (") + std::strerror(error) + ")";
        }

        template <typename Buffer>
        bool ReadInto(const std::string& path, Buffer& out, std::string* reason, std::uint64_t limit)
        {
            out.clear();
            std::string why;
            // Non-blocking, so a named pipe cannot hold the game at the open; it is
            // turned away by the check below anyway.
            const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            struct stat info;
            if (fd < 0)
                why = Because(errno);
            else if (::fstat(fd, &info) != 0)
                why = Because(errno);
            else if (!S_ISREG(info.st_mode))
                why = S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file";
            else if (static_cast<std::uint64_t>(info.st_size) > limit)
                why = "is larger than " + std::to_string(limit) + " bytes";
            else
            {
                // The size seen here caps the read, so bytes appended later are left out. An empty
                // file skips the loop and succeeds.
                out.resize(static_cast<size_t>(info.st_size));
                size_t got = 0;
                while (got < out.size())
                {
                    const ssize_t n = ::read(fd, &out[got], out.size() - got);
                    // A signal came before any data; try again at the same offset.
                    if (n < 0 && errno == EINTR)
                        continue;
                    if (n < 0)
                    {
                        why = std::string("could not be read (") + std::strerror(errno) + ")";
                        break;
                    }
                    if (n == 0)
                        break; // shrank meanwhile: keep what is there
                    // A read may return less than asked: if 4 of 10 bytes arrive, the next pass
                    // asks for 6 at offset 4.
                    got += static_cast<size_t>(n);
                }
                out.resize(got);
            }
            if (fd >= 0)
                ::close(fd);
            if (why.empty())
                return true;
            // Drops what was read before an error, so a failure never leaves partial data.
            out.clear();
            if (reason)
                *reason = why;
            return false;
        }
    }

    bool ReadBoundedFile(const std::string& path, std::string& out, std::string* reason, std::uint64_t limit)
    {
        return ReadInto(path, out, reason, limit);
    }

    bool ReadBoundedFile(const std::string& path, std::vector<unsigned char>& out, std::string* reason,
                         std::uint64_t limit)
    {
        return ReadInto(path, out, reason, limit);
    }
}
