// The stores on Linux: the settings in $XDG_CONFIG_HOME/catchline/settings
// (or ~/.config/catchline/settings), the records in
// $XDG_DATA_HOME/catchline/records (or ~/.local/share/catchline/records) and
// their replays in the folder replays/ beside them, each replaced by renaming a
// flushed file over it.
#include "platform/sys_store.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

static const char FOLDER[] = "catchline";
static const char REPLAYS[] = "replays";
static const char *const FILE_NAMES[] = {"settings", "records"};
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

// The folder the store of kind goes in: configuration files in
// $XDG_CONFIG_HOME, data in $XDG_DATA_HOME, when it is an absolute path (the
// XDG base directories ignore a relative one), else $HOME/.config or
// $HOME/.local/share; empty when neither is there.
static std::string base_folder(int kind)
{
    std::string xdg = absolute_from(kind == KEEP_RECORDS ? "XDG_DATA_HOME" : "XDG_CONFIG_HOME");
    if (!xdg.empty())
        return xdg;
    std::string home = absolute_from("HOME");
    if (home.empty())
        return "";
    return home + (kind == KEEP_RECORDS ? "/.local/share" : "/.config");
}

int sys_store_place(int kind, std::string &where)
{
    std::string home = base_folder(kind);
    if (home.empty()) {
        where = kind == KEEP_RECORDS ? "neither HOME nor XDG_DATA_HOME names an absolute folder"
                                     : "neither HOME nor XDG_CONFIG_HOME names an absolute folder";
        return 0;
    }
    where = home + "/" + FOLDER + "/" + FILE_NAMES[kind];
    return 1;
}

// Reads the file at path as sys_read_store reads a store.
static int read_file(const std::string &path, std::string &text, size_t max_bytes, std::string &reason)
{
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

int sys_read_store(int kind, std::string &text, size_t max_bytes, std::string &reason)
{
    std::string path;
    if (!sys_store_place(kind, path))
        return STORE_NONE;
    return read_file(path, text, max_bytes, reason);
}

// Makes the folder path unless it is there; false with errno set when it cannot be had.
static bool make_folder(const std::string &path)
{
    if (mkdir(path.c_str(), FOLDER_MODE) == 0 || errno == EEXIST)
        return true;
    return false;
}

// Makes the folders up to folder, the game's own or one in it, in home
// (~/.local/share may not be there yet); false with errno set.
static bool make_folders(const std::string &home, const std::string &folder)
{
    for (size_t slash = home.find('/', 1); slash != std::string::npos; slash = home.find('/', slash + 1))
        if (!make_folder(home.substr(0, slash)))
            return false;
    if (!make_folder(home))
        return false;
    for (size_t slash = folder.find('/', home.size() + 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1))
        if (!make_folder(folder.substr(0, slash)))
            return false;
    return make_folder(folder);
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
static std::string temporary_name(const std::string &folder, const std::string &file)
{
    static std::atomic<unsigned> made{0};
    return folder + "/" + file + "." + std::to_string(getpid()) + "." + std::to_string(made++) + ".tmp";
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

// Replaces file in folder (made, with its parents, in home) with text, whole.
static int write_file(const std::string &home, const std::string &folder, const std::string &file,
                      const std::string &text, std::string &reason)
{
    std::string temp = temporary_name(folder, file);
    int fd = -1;
    if (make_folders(home, folder))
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
    if (written && rename(temp.c_str(), (folder + "/" + file).c_str()) == 0) {
        flush_folder(folder);
        return 0;
    }
    if (written)
        error = errno;
    unlink(temp.c_str());
    reason = std::strerror(error);
    return -1;
}

int sys_write_store(int kind, const std::string &text, std::string &reason)
{
    std::string home = base_folder(kind);
    if (home.empty()) {
        reason = "no folder to keep them in";
        return -1;
    }
    return write_file(home, home + "/" + FOLDER, FILE_NAMES[kind], text, reason);
}

// The replays' folder, beside the records; empty when there is none.
static std::string replay_folder()
{
    std::string home = base_folder(KEEP_RECORDS);
    return home.empty() ? "" : home + "/" + FOLDER + "/" + REPLAYS;
}

int sys_replay_place(const std::string &name, std::string &where)
{
    std::string folder = replay_folder();
    if (folder.empty()) {
        where = "neither HOME nor XDG_DATA_HOME names an absolute folder";
        return 0;
    }
    where = folder + "/" + name;
    return 1;
}

int sys_read_replay(const std::string &name, std::string &bytes, size_t max_bytes, std::string &reason)
{
    std::string path;
    if (!sys_replay_place(name, path))
        return STORE_NONE;
    return read_file(path, bytes, max_bytes, reason);
}

int sys_write_replay(const std::string &name, const std::string &bytes, std::string &reason)
{
    std::string folder = replay_folder();
    if (folder.empty()) {
        reason = "no folder to keep them in";
        return -1;
    }
    return write_file(base_folder(KEEP_RECORDS), folder, name, bytes, reason);
}

void sys_remove_replay(const std::string &name)
{
    std::string path;
    if (sys_replay_place(name, path) && unlink(path.c_str()) == 0)
        flush_folder(replay_folder());
}

// How many names set_aside tries before it gives up: one a second for each
// damage is plenty.
static const int ASIDE_TRIES = 100;

int sys_set_aside(int kind, std::string &aside, std::string &reason)
{
    std::string path;
    if (!sys_store_place(kind, path)) {
        reason = path;
        return -1;
    }
    // link makes the new name only where none is: an older file set aside
    // is never taken over. The date keeps the names in order for the player.
    std::string stem = path + ".damaged-" + std::to_string(time(nullptr));
    for (int n = 0; n < ASIDE_TRIES; n++) {
        aside = n == 0 ? stem : stem + "-" + std::to_string(n);
        if (link(path.c_str(), aside.c_str()) == 0) {
            unlink(path.c_str());
            flush_folder(path.substr(0, path.rfind('/')));
            return 0;
        }
        if (errno != EEXIST)
            break;
    }
    reason = std::strerror(errno);
    return -1;
}

static int held_fd[2] = {-1, -1};
static const int HOLD_TRIES = 200;
static const useconds_t HOLD_STEP_US = 10000;

void sys_hold_store(int kind)
{
    std::string home = base_folder(kind);
    std::string folder = home + "/" + FOLDER;
    if (held_fd[kind] >= 0 || home.empty() || !make_folders(home, folder))
        return;
    // A file of its own to lock: the store itself is replaced by every write.
    std::string lock = folder + "/" + FILE_NAMES[kind] + ".lock";
    held_fd[kind] = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, FILE_MODE);
    if (held_fd[kind] < 0)
        return;
    // Another game holds it for a read and a write, a few milliseconds; one
    // stopped while it holds it (a debugger, a signal) is not waited for long.
    for (int n = 0; n < HOLD_TRIES; n++) {
        if (flock(held_fd[kind], LOCK_EX | LOCK_NB) == 0)
            return;
        usleep(HOLD_STEP_US);
    }
}

void sys_release_store(int kind)
{
    if (held_fd[kind] < 0)
        return;
    close(held_fd[kind]);
    held_fd[kind] = -1;
}
