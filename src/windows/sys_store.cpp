// The stores on Windows: %APPDATA%\catchline\settings,
// %APPDATA%\catchline\records and the records' replays in
// %APPDATA%\catchline\replays\, each replaced by moving a flushed file over it.
#include "platform/sys_store.h"

#include <windows.h>

#include <atomic>
#include <ctime>
#include <cwchar>

static const wchar_t FOLDER[] = L"catchline";
static const wchar_t REPLAYS[] = L"replays";
static const wchar_t *const FILE_NAMES[] = {L"settings", L"records"};
// Room left in a path for the folders, the file and a temporary file's name
// (a best time's replay has the longest).
static const size_t NAME_ROOM = 96;

// %APPDATA%, when it is an absolute path short enough to build on; else empty.
static std::wstring app_data()
{
    wchar_t value[MAX_PATH];
    DWORD n = GetEnvironmentVariableW(L"APPDATA", value, MAX_PATH);
    if (n == 0 || n + NAME_ROOM >= MAX_PATH)
        return L"";
    bool drive = n >= 3 && value[1] == L':' && (value[2] == L'\\' || value[2] == L'/');
    bool share = n >= 2 && value[0] == L'\\' && value[1] == L'\\';
    return drive || share ? std::wstring(value, n) : L"";
}

// The path in UTF-8, for a message.
static std::string utf8(const std::wstring &path)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, path.c_str(), static_cast<int>(path.size()), NULL, 0, NULL, NULL);
    std::string out(n > 0 ? n : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, path.c_str(), static_cast<int>(path.size()), &out[0], n, NULL, NULL);
    return out;
}

// Windows' words for the last error, on one line.
static std::string last_error()
{
    DWORD code = GetLastError();
    char text[256] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, code, 0, text, sizeof text, NULL);
    std::string line = text;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == '.'))
        line.pop_back();
    return line.empty() ? "error " + std::to_string(code) : line;
}

// The store's file in base.
static std::wstring store_path(const std::wstring &base, int kind)
{
    return base + L"\\" + FOLDER + L"\\" + FILE_NAMES[kind];
}

int sys_store_place(int kind, std::string &where)
{
    std::wstring base = app_data();
    if (base.empty()) {
        where = "APPDATA does not name an absolute folder";
        return 0;
    }
    where = utf8(store_path(base, kind));
    return 1;
}

// Reads the file at path as sys_read_store reads a store.
static int read_file(const std::wstring &path, std::string &text, size_t max_bytes, std::string &reason)
{
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (f == INVALID_HANDLE_VALUE) {
        DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            return STORE_EMPTY;
        reason = last_error();
        return STORE_FAILED;
    }
    text.assign(max_bytes + 1, '\0');
    size_t got = 0;
    DWORD n = 1;
    BOOL ok = TRUE;
    while (got < text.size() && n > 0 && (ok = ReadFile(f, &text[got], static_cast<DWORD>(text.size() - got), &n, NULL)))
        got += n;
    if (!ok)
        reason = last_error();
    CloseHandle(f);
    text.resize(got);
    return ok ? STORE_READ : STORE_FAILED;
}

int sys_read_store(int kind, std::string &text, size_t max_bytes, std::string &reason)
{
    std::wstring base = app_data();
    if (base.empty())
        return STORE_NONE;
    return read_file(store_path(base, kind), text, max_bytes, reason);
}

// Makes the folder path unless it is there; false when it cannot be had.
static bool make_folder(const std::wstring &path)
{
    return CreateDirectoryW(path.c_str(), NULL) || GetLastError() == ERROR_ALREADY_EXISTS;
}

// Writes the whole text to the new file f and flushes it to the disk.
static bool write_flushed(HANDLE f, const std::string &text)
{
    DWORD n = 0;
    return WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &n, NULL) && n == text.size() &&
           FlushFileBuffers(f);
}

// Replaces the file name in folder (made when missing, in a folder that is
// there) with text, whole.
static int write_file(const std::wstring &folder, const std::wstring &name, const std::string &text,
                      std::string &reason)
{
    // The process and a count make a name no other game, nor this one before, has used.
    static std::atomic<unsigned> made{0};
    std::wstring temp = folder + L"\\" + name + L"." + std::to_wstring(GetCurrentProcessId()) + L"." +
                        std::to_wstring(made++) + L".tmp";
    HANDLE f = INVALID_HANDLE_VALUE;
    if (make_folder(folder))
        f = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
    if (f == INVALID_HANDLE_VALUE) {
        reason = last_error();
        return -1;
    }
    bool written = write_flushed(f, text);
    if (!written)
        reason = last_error();
    CloseHandle(f);
    std::wstring path = folder + L"\\" + name;
    if (written && MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    if (written)
        reason = last_error();
    DeleteFileW(temp.c_str());
    return -1;
}

int sys_write_store(int kind, const std::string &text, std::string &reason)
{
    std::wstring base = app_data();
    if (base.empty()) {
        reason = "no folder to keep them in";
        return -1;
    }
    return write_file(base + L"\\" + FOLDER, FILE_NAMES[kind], text, reason);
}

// The replays' folder, beside the records; empty when there is none.
static std::wstring replay_folder()
{
    std::wstring base = app_data();
    return base.empty() ? L"" : base + L"\\" + FOLDER + L"\\" + REPLAYS;
}

// The game's own name of a replay as a file name: a-z, 0-9, '-' and '.' are
// the same in UTF-16.
static std::wstring wide(const std::string &name)
{
    return std::wstring(name.begin(), name.end());
}

int sys_replay_place(const std::string &name, std::string &where)
{
    std::wstring folder = replay_folder();
    if (folder.empty()) {
        where = "APPDATA does not name an absolute folder";
        return 0;
    }
    where = utf8(folder + L"\\" + wide(name));
    return 1;
}

int sys_read_replay(const std::string &name, std::string &bytes, size_t max_bytes, std::string &reason)
{
    std::wstring folder = replay_folder();
    if (folder.empty())
        return STORE_NONE;
    return read_file(folder + L"\\" + wide(name), bytes, max_bytes, reason);
}

int sys_write_replay(const std::string &name, const std::string &bytes, std::string &reason)
{
    std::wstring base = app_data();
    if (base.empty()) {
        reason = "no folder to keep them in";
        return -1;
    }
    // The game's folder first: a player who never kept a record has none yet.
    std::wstring game = base + L"\\" + FOLDER;
    if (!make_folder(game)) {
        reason = last_error();
        return -1;
    }
    return write_file(game + L"\\" + REPLAYS, wide(name), bytes, reason);
}

void sys_remove_replay(const std::string &name)
{
    std::wstring folder = replay_folder();
    if (!folder.empty())
        DeleteFileW((folder + L"\\" + wide(name)).c_str());
}

// How many names set_aside tries before it gives up.
static const int ASIDE_TRIES = 100;

int sys_set_aside(int kind, std::string &aside, std::string &reason)
{
    std::wstring base = app_data();
    if (base.empty()) {
        reason = "APPDATA does not name an absolute folder";
        return -1;
    }
    std::wstring path = store_path(base, kind);
    // Without MOVEFILE_REPLACE_EXISTING the move takes no name already there:
    // an older file set aside is never taken over.
    std::wstring stem = path + L".damaged-" + std::to_wstring(static_cast<long long>(std::time(NULL)));
    for (int n = 0; n < ASIDE_TRIES; n++) {
        std::wstring name = n == 0 ? stem : stem + L"-" + std::to_wstring(n);
        if (MoveFileExW(path.c_str(), name.c_str(), MOVEFILE_WRITE_THROUGH)) {
            aside = utf8(name);
            return 0;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    reason = last_error();
    return -1;
}

static HANDLE held[2] = {INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE};
static const int HOLD_TRIES = 200;
static const DWORD HOLD_STEP_MS = 10;

void sys_hold_store(int kind)
{
    std::wstring base = app_data();
    if (held[kind] != INVALID_HANDLE_VALUE || base.empty() || !make_folder(base + L"\\" + FOLDER))
        return;
    // A file of its own to lock: the store itself is replaced by every write.
    held[kind] = CreateFileW((store_path(base, kind) + L".lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (held[kind] == INVALID_HANDLE_VALUE)
        return;
    // Another game holds it for a read and a write, a few milliseconds.
    for (int n = 0; n < HOLD_TRIES; n++) {
        OVERLAPPED at = {};
        if (LockFileEx(held[kind], LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
            return;
        Sleep(HOLD_STEP_MS);
    }
}

void sys_release_store(int kind)
{
    if (held[kind] == INVALID_HANDLE_VALUE)
        return;
    CloseHandle(held[kind]);
    held[kind] = INVALID_HANDLE_VALUE;
}
