#include "Platform/System/FileReplace.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace System
{
    namespace
    {
        std::string Because(const char* what, int error) { return std::string(what) + " (" + std::strerror(error) + ")"; }

        std::string Folder(const std::string& path)
        {
            const size_t slash = path.rfind('/');
            if (slash == std::string::npos)
                return ".";
            return slash == 0 ? "/" : path.substr(0, slash);
        }

        std::string Base(const std::string& path)
        {
            const size_t slash = path.rfind('/');
            return slash == std::string::npos ? path : path.substr(slash + 1);
        }

        // Follows links to the file they name, which need not exist yet; `exists` and
        // `info` say what stands there.
        bool RealTarget(const std::string& path, std::string& target, bool& exists, struct stat& info,
                        std::string& reason)
        {
            target = path;
            exists = false;
            for (int hops = 0; hops < 40; ++hops)
            {
                if (::lstat(target.c_str(), &info) != 0)
                {
                    if (errno == ENOENT)
                        return true;
                    reason = Because("cannot be looked at", errno);
                    return false;
                }
                if (!S_ISLNK(info.st_mode))
                {
                    exists = true;
                    return true;
                }
                std::string link(4096, '\0');
                const ssize_t n = ::readlink(target.c_str(), &link[0], link.size());
                if (n < 0 || static_cast<size_t>(n) >= link.size())
                {
                    reason = Because("is a link that cannot be read", n < 0 ? errno : ENAMETOOLONG);
                    return false;
                }
                link.resize(static_cast<size_t>(n));
                target = link[0] == '/' ? link : Folder(target) + "/" + link;
            }
            reason = "is a chain of too many links";
            return false;
        }

        std::string TemporaryName(const std::string& target)
        {
            static std::atomic<unsigned> made{0};
            static const unsigned seed = std::random_device{}();
            return Folder(target) + "/." + Base(target) + "." + std::to_string(::getpid()) + "-" +
                   std::to_string(seed % 100000) + "-" + std::to_string(made++) + ".tmp";
        }

        // A save killed between naming its new file and the rename leaves that file; the
        // next save beside it clears those whose process is gone.
        void ClearLeftovers(const std::string& target)
        {
            const std::string prefix = "." + Base(target) + ".";
            DIR* folder = ::opendir(Folder(target).c_str());
            if (!folder)
                return;
            while (const dirent* entry = ::readdir(folder))
            {
                const std::string name = entry->d_name;
                if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
                    name.compare(name.size() - 4, 4, ".tmp") != 0)
                    continue;
                char* after = nullptr;
                const long pid = std::strtol(name.c_str() + prefix.size(), &after, 10);
                if (pid <= 0 || !after || *after != '-' || pid == ::getpid() ||
                    !(::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH))
                    continue;
                const std::string path = Folder(target) + "/" + name;
                struct stat info;
                if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
                    ::unlink(path.c_str());
            }
            ::closedir(folder);
        }

        bool WriteAll(int fd, const std::string& bytes)
        {
            size_t done = 0;
            while (done < bytes.size())
            {
                const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                {
                    if (n == 0)
                        errno = EIO;
                    return false;
                }
                done += static_cast<size_t>(n);
            }
            return true;
        }

        int OpenNamed(const std::string& target, std::string& name)
        {
            for (int attempt = 0; attempt < 100; ++attempt)
            {
                name = TemporaryName(target);
                const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
                if (fd >= 0 || errno != EEXIST)
                    return fd;
            }
            return -1;
        }

        // Gives an unnamed file a fresh name beside the target.
        bool Name(int fd, const std::string& target, std::string& name)
        {
            const std::string self = "/proc/self/fd/" + std::to_string(fd);
            for (int attempt = 0; attempt < 100; ++attempt)
            {
                name = TemporaryName(target);
                if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                    return true;
                if (errno != EEXIST)
                    break;
            }
            name.clear();
            return false;
        }

        struct Failure
        {
            const char* step = nullptr;
            int error = 0;
            // The unnamed file was written but could not be given a name.
            bool naming = false;
            bool Set(const char* what)
            {
                step = what;
                error = errno ? errno : EIO;
                return false;
            }
        };

        // The whole new file beside the target, synced, with the old file's mode and owner,
        // under the returned `name`. Unnamed while it is written where the file system can
        // do that, so a kill meanwhile leaves nothing.
        bool WriteTemporary(const std::string& target, const std::string& bytes, const struct stat* old,
                            bool unnamed, std::string& name, Failure& failure)
        {
            name.clear();
            errno = 0;
            int fd = -1;
#ifdef O_TMPFILE
            if (unnamed)
                fd = ::open(Folder(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#endif
            if (fd < 0)
            {
                unnamed = false;
                fd = OpenNamed(target, name);
            }
            if (fd < 0)
                return failure.Set("cannot have a new file made beside it");
            bool ok = true;
            if (!WriteAll(fd, bytes))
                ok = failure.Set("could not be written");
            else if (old && ::fchmod(fd, old->st_mode & 07777) != 0)
                ok = failure.Set("could not keep its mode");
            else if (::fsync(fd) != 0)
                ok = failure.Set("could not be synced");
            else if (unnamed && !Name(fd, target, name))
            {
                ok = failure.Set("could not be named");
                failure.naming = true;
            }
            if (ok && old && (old->st_uid != ::geteuid() || old->st_gid != ::getegid()))
            {
                // Only root (or a member of the group) may hand it back; otherwise it stays ours.
                [[maybe_unused]] const int ignored = ::fchown(fd, old->st_uid, old->st_gid);
            }
            if (::close(fd) != 0 && ok)
                ok = failure.Set("could not be written");
            if (!ok && !name.empty())
            {
                ::unlink(name.c_str());
                name.clear();
            }
            return ok;
        }
    }

    bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& reason)
    {
        std::string target;
        bool existed = false;
        struct stat old;
        if (!RealTarget(path, target, existed, old, reason))
            return false;
        if (existed && !S_ISREG(old.st_mode))
        {
            reason = S_ISDIR(old.st_mode) ? "is a folder, not a file" : "is not a regular file";
            return false;
        }

        ClearLeftovers(target);
        std::string name;
        Failure failure;
        const struct stat* kept = existed ? &old : nullptr;
        // Without /proc an unnamed file cannot be named: a named one is written instead.
        bool ok = WriteTemporary(target, bytes, kept, true, name, failure) ||
                  (failure.naming &&
                   WriteTemporary(target, bytes, kept, false, name, failure));
        if (ok && ::rename(name.c_str(), target.c_str()) != 0)
        {
            ok = failure.Set("could not be put in place");
            ::unlink(name.c_str());
        }
        if (!ok)
        {
            reason = Because(failure.step, failure.error);
            return false;
        }
        // The rename itself reaches the disk only with its folder.
        const int folder = ::open(Folder(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0)
        {
            ::fsync(folder);
            ::close(folder);
        }
        return true;
    }
}
