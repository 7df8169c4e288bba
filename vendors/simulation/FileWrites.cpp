#include "vendors/simulation/FileWrites.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace vendors::simulation {
namespace {

std::string Reason(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Writes all of `text` at the descriptor's position; false on the first failed or empty write.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A descriptor closed when the holder ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }
    // Closes now, reporting the close's own failure (a delayed write error).
    bool Close() {
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

}  // namespace

bool ReplaceFile(const std::filesystem::path& path, std::string_view text, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    temp += ".tmp";
    Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) {
        error = Reason("cannot create " + temp.string());
        return false;
    }
    if (!WriteAll(fd.Get(), text) || ::fsync(fd.Get()) != 0 || !fd.Close()) {
        error = Reason("cannot write " + temp.string());
        std::filesystem::remove(temp, ec);
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = Reason("cannot rename " + temp.string() + " to " + path.string());
        std::filesystem::remove(temp, ec);
        return false;
    }
    // The rename itself lasts once the folder is on disk.
    Descriptor folder(::open(path.parent_path().empty() ? "." : path.parent_path().c_str(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0) {
        ::fsync(folder.Get());
    }
    return true;
}

bool AppendLine(const std::filesystem::path& path, std::string_view line, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    Descriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    if (fd.Get() < 0) {
        error = Reason("cannot open " + path.string());
        return false;
    }
    off_t size = ::lseek(fd.Get(), 0, SEEK_END);
    if (size < 0) {
        error = Reason("cannot seek in " + path.string());
        return false;
    }
    // Cut a torn last line back to the end of the last whole one.
    off_t end = size;
    char last = '\n';
    while (end > 0) {
        if (::pread(fd.Get(), &last, 1, end - 1) != 1) {
            error = Reason("cannot read " + path.string());
            return false;
        }
        if (last == '\n') {
            break;
        }
        --end;
    }
    if (end != size && ::ftruncate(fd.Get(), end) != 0) {
        error = Reason("cannot cut the torn last line of " + path.string());
        return false;
    }
    std::string text;
    text.reserve(line.size() + 1);
    text.append(line).push_back('\n');
    if (::lseek(fd.Get(), end, SEEK_SET) < 0 || !WriteAll(fd.Get(), text) || !fd.Close()) {
        error = Reason("cannot write " + path.string());
        // Undo a part written; the descriptor may be closed already, so open again.
        if (::truncate(path.c_str(), end) != 0) {
            error += " (and cannot cut it back)";
        }
        return false;
    }
    return true;
}

}  // namespace vendors::simulation
