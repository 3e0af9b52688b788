// The settings file on Linux: where it lives, that a failed write leaves the
// old file whole, and that two games writing at once leave one of them whole.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "keep/settings.h"
#include "platform/sys_store.h"
#include "tempconfig.h"

namespace {

enum { NO_FAILURE, FAIL_FSYNC, FAIL_RENAME };
std::atomic<int> failing{NO_FAILURE};

}  // namespace

// The C library's fsync and rename, unless a test makes one fail.
extern "C" int fsync(int fd)
{
    using real_fsync = int (*)(int);
    static const real_fsync real = reinterpret_cast<real_fsync>(dlsym(RTLD_NEXT, "fsync"));
    if (failing == FAIL_FSYNC) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}

extern "C" int rename(const char *from, const char *to) noexcept
{
    using real_rename = int (*)(const char *, const char *);
    static const real_rename real = reinterpret_cast<real_rename>(dlsym(RTLD_NEXT, "rename"));
    if (failing == FAIL_RENAME) {
        errno = EXDEV;
        return -1;
    }
    return real(from, to);
}

namespace {

namespace fs = std::filesystem;

// A configuration folder of the test's own.
class SettingsFile : public testing::Test {
protected:
    void TearDown() override { failing = NO_FAILURE; }
    static std::string contents(const fs::path &p)
    {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Files in the game's folder beside the settings.
    int others_in_folder() const
    {
        int n = 0;
        for (const fs::directory_entry &e : fs::directory_iterator(file.parent_path()))
            n += e.path() != file;
        return n;
    }
    temp_config config;
    const fs::path &file = config.file;
};

// Only an absolute XDG_CONFIG_HOME counts, as the XDG base directories say;
// without it ~/.config; without an absolute HOME either, nowhere.
TEST_F(SettingsFile, PlaceFollowsTheXdgBaseDirectories)
{
    const struct {
        const char *xdg, *home;
        const char *where;  // nullptr: no store
    } cases[] = {
        {"/tmp/cfg", "/home/ann", "/tmp/cfg/catchline/settings"},
        {nullptr, "/home/ann", "/home/ann/.config/catchline/settings"},
        {"", "/home/ann", "/home/ann/.config/catchline/settings"},
        {"cfg", "/home/ann", "/home/ann/.config/catchline/settings"},
        {"./cfg", nullptr, nullptr},
        {nullptr, nullptr, nullptr},
        {nullptr, "", nullptr},
        {nullptr, "home/ann", nullptr},
        {"/tmp/cfg", nullptr, "/tmp/cfg/catchline/settings"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        env_var x("XDG_CONFIG_HOME", c.xdg);
        env_var h("HOME", c.home);
        std::string where;
        EXPECT_EQ(sys_store_place(KEEP_SETTINGS, where), c.where ? 1 : 0);
        if (c.where) {
            EXPECT_EQ(where, c.where);
        } else {
            std::string text;
            std::string reason;
            EXPECT_EQ(sys_read_store(KEEP_SETTINGS, text, SETTINGS_MAX_BYTES, reason), STORE_NONE);
            EXPECT_EQ(sys_write_store(KEEP_SETTINGS, "version=1\n", reason), -1);
        }
    }
}

// The records are data: $XDG_DATA_HOME or ~/.local/share, apart from the settings.
TEST_F(SettingsFile, RecordsGoInTheDataFolder)
{
    const struct {
        const char *xdg, *home;
        const char *where;  // nullptr: no store
    } cases[] = {
        {"/tmp/data", "/home/ann", "/tmp/data/catchline/records"},
        {nullptr, "/home/ann", "/home/ann/.local/share/catchline/records"},
        {"data", "/home/ann", "/home/ann/.local/share/catchline/records"},
        {"", nullptr, nullptr},
    };
    env_var config("XDG_CONFIG_HOME", "/tmp/cfg");
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        env_var x("XDG_DATA_HOME", c.xdg);
        env_var h("HOME", c.home);
        std::string where;
        EXPECT_EQ(sys_store_place(KEEP_RECORDS, where), c.where ? 1 : 0);
        if (c.where) {
            EXPECT_EQ(where, c.where);
        }
    }
}

// A missing configuration folder is made, the player's alone; the text
// written is read back; a file too long shows as longer than asked.
TEST_F(SettingsFile, WrittenWholeAndReadBack)
{
    std::string text;
    std::string reason;
    EXPECT_EQ(sys_read_store(KEEP_SETTINGS, text, SETTINGS_MAX_BYTES, reason), STORE_EMPTY);
    ASSERT_EQ(sys_write_store(KEEP_SETTINGS, "version=1\nfullscreen=1\n", reason), 0) << reason;
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    ASSERT_EQ(sys_read_store(KEEP_SETTINGS, text, SETTINGS_MAX_BYTES, reason), STORE_READ);
    EXPECT_EQ(text, "version=1\nfullscreen=1\n");
    EXPECT_EQ(others_in_folder(), 0) << "no temporary file is left";
    std::ofstream(file) << std::string(5000, 'x');
    ASSERT_EQ(sys_read_store(KEEP_SETTINGS, text, 100, reason), STORE_READ);
    EXPECT_EQ(text.size(), 101u);
    fs::remove(file);
    fs::create_directory(file);
    EXPECT_EQ(sys_read_store(KEEP_SETTINGS, text, 100, reason), STORE_FAILED);
    EXPECT_EQ(reason, "not a regular file");
}

// A failure between the write and the rename, or a full disk, leaves the old
// file whole and no temporary file behind.
TEST_F(SettingsFile, AFailedWriteLeavesTheOldFileWhole)
{
    const std::string old_text = "version=1\nfullscreen=1\nmute=0\n";
    const std::string new_text = "version=1\nfullscreen=0\nmute=1\n";
    std::string reason;
    ASSERT_EQ(sys_write_store(KEEP_SETTINGS, old_text, reason), 0) << reason;
    const struct {
        const char *what;
        int fail;
        rlim_t file_size;  // RLIM_INFINITY, or the largest file the process may write
    } cases[] = {
        {"the flush fails", FAIL_FSYNC, RLIM_INFINITY},
        {"the rename fails", FAIL_RENAME, RLIM_INFINITY},
        {"the disk is full halfway", NO_FAILURE, 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        failing = c.fail;
        struct rlimit before;
        getrlimit(RLIMIT_FSIZE, &before);
        struct rlimit limited = before;
        limited.rlim_cur = c.file_size;
        void (*old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limited);
        reason.clear();
        int written = sys_write_store(KEEP_SETTINGS, new_text, reason);
        setrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, old_handler);
        failing = NO_FAILURE;
        EXPECT_EQ(written, -1);
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(contents(file), old_text);
        EXPECT_EQ(others_in_folder(), 0) << "the temporary file is removed";
    }
    ASSERT_EQ(sys_write_store(KEEP_SETTINGS, new_text, reason), 0) << reason;
    EXPECT_EQ(contents(file), new_text);
}

// Two games writing at once, over and over: whenever it is read, the file is
// one game's text, whole, and the last writer's at the end.
TEST_F(SettingsFile, TwoGamesWritingAtOnceLeaveOneTextWhole)
{
    const std::string texts[2] = {"version=1\nfullscreen=1\nmute=1\n", "version=1\nfullscreen=0\n"};
    std::string reason;
    ASSERT_EQ(sys_write_store(KEEP_SETTINGS, texts[0], reason), 0) << reason;
    const int WRITES = 300;
    pid_t games[2];
    for (int k = 0; k < 2; k++) {
        games[k] = fork();
        ASSERT_GE(games[k], 0);
        if (games[k] == 0) {
            int failed = 0;
            for (int i = 0; i < WRITES; i++) {
                std::string why;
                failed += sys_write_store(KEEP_SETTINGS, texts[k], why) != 0;
            }
            _exit(failed ? 1 : 0);
        }
    }
    int reads = 0;
    int torn = 0;
    int running = 2;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (running > 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the two games still wrote after 60 s: killed";
            for (pid_t g : games)
                if (g > 0 && kill(g, SIGKILL) == 0)
                    waitpid(g, nullptr, 0);
            return;
        }
        std::string text;
        int found = sys_read_store(KEEP_SETTINGS, text, SETTINGS_MAX_BYTES, reason);
        torn += found != STORE_READ || (text != texts[0] && text != texts[1]);
        reads++;
        for (int k = 0; k < 2; k++) {
            int status;
            if (games[k] > 0 && waitpid(games[k], &status, WNOHANG) == games[k]) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "game " << k << " failed a write";
                games[k] = -1;
                running--;
            }
        }
    }
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_GT(reads, 0);
    EXPECT_EQ(others_in_folder(), 0);
    ASSERT_EQ(sys_write_store(KEEP_SETTINGS, texts[1], reason), 0);
    EXPECT_EQ(contents(file), texts[1]) << "the last writer wins";
}

}  // namespace
