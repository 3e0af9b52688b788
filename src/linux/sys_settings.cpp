// The settings on Linux: $XDG_CONFIG_HOME/catchline/settings, or
// ~/.config/catchline/settings, replaced by renaming a flushed file over it.
#include "platform/sys_settings.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

static const char FOLDER[] = "catchline";
static const char FILE_NAME[] = "settings";
// Room left in a path for the folder, the file and a temporary file's name.
static const size_t NAME_ROOM = 64;
// Folders the game makes are the player's alone, as the XDG base directories say.
static const mode_t FOLDER_MODE = 0700;
static const mode_t FILE_MODE = 0644;

// An absolute path short enough to build on, from the environment variable
// name; empty when it is unset or anything else.
static std::string absolute_from(const char *name)
{
    const char *value = std::getenv(name);
    if (!value || value[0] != '/' || std::strlen(value) + NAME_ROOM >= PATH_MAX)
        return "";
    return value;
}

// The folder configuration files go in: $XDG_CONFIG_HOME when it is an
// absolute path (the XDG base directories ignore a relative one), else
// $HOME/.config; empty when neither is there.
static std::string config_home()
{
    std::string xdg = absolute_from("XDG_CONFIG_HOME");
    if (!xdg.empty())
        return xdg;
    std::string home = absolute_from("HOME");
    return home.empty() ? "" : home + "/.config";
}

int sys_settings_place(std::string &where)
{
    std::string home = config_home();
    if (home.empty()) {
        where = "neither HOME nor XDG_CONFIG_HOME names an absolute folder";
        return 0;
    }
    where = home + "/" + FOLDER + "/" + FILE_NAME;
    return 1;
}

int sys_read_settings(std::string &text, size_t max_bytes, std::string &reason)
{
    std::string path;
    if (!sys_settings_place(path))
        return STORE_NONE;
    // Not blocking: a pipe put in the file's place must not hold the start up.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // No file, or no folder for it (a file in the folder's place): nothing stored.
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR))
        return STORE_EMPTY;
    if (fd < 0) {
        reason = std::strerror(errno);
        return STORE_FAILED;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        close(fd);
        return STORE_FAILED;
    }
    text.assign(max_bytes + 1, '\0');
    size_t got = 0;
    ssize_t n = 1;
    while (got < text.size() && (n = read(fd, &text[got], text.size() - got)) > 0)
        got += n;
    int error = n < 0 ? errno : 0;
    close(fd);
    text.resize(got);
    if (error)
        reason = std::strerror(error);
    return error ? STORE_FAILED : STORE_READ;
}

// Makes the folder path unless it is there; false with errno set when it cannot be had.
static bool make_folder(const std::string &path)
{
    if (mkdir(path.c_str(), FOLDER_MODE) == 0 || errno == EEXIST)
        return true;
    return false;
}

// Writes the whole text to fd and flushes it to the disk; false with errno set.
static bool write_flushed(int fd, const std::string &text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return fsync(fd) == 0;
}

// A new temporary file's name in folder: the process and a count make it one
// no other game, nor this one before, has used.
static std::string temporary_name(const std::string &folder)
{
    static std::atomic<unsigned> made{0};
    return folder + "/" + FILE_NAME + "." + std::to_string(getpid()) + "." + std::to_string(made++) + ".tmp";
}

// The rename itself is made lasting by flushing the folder that holds it.
static void flush_folder(const std::string &folder)
{
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

int sys_write_settings(const std::string &text, std::string &reason)
{
    std::string home = config_home();
    if (home.empty()) {
        reason = "no folder to keep them in";
        return -1;
    }
    std::string folder = home + "/" + FOLDER;
    std::string temp = temporary_name(folder);
    int fd = -1;
    if (make_folder(home) && make_folder(folder))
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, FILE_MODE);
    if (fd < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    bool written = write_flushed(fd, text);
    int error = errno;
    if (close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && rename(temp.c_str(), (folder + "/" + FILE_NAME).c_str()) == 0) {
        flush_folder(folder);
        return 0;
    }
    if (written)
        error = errno;
    unlink(temp.c_str());
    reason = std::strerror(error);
    return -1;
}
