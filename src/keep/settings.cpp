#include "keep/settings.h"

#include <vector>

#include "text/lines.h"

static const char *const SETTING_NAMES[SETTING_COUNT] = {"fullscreen", "mute"};

static const char VERSION_KEY[] = "version";

// Only printable ASCII and line ends: anything else means the file is not ours.
static bool is_text(const std::string &text)
{
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\n' && c != '\r') || c >= 0x7F)
            return false;
    return true;
}

// The id of a stored key, or -1.
static int setting_id_of(const std::string &key)
{
    for (int id = 0; id < SETTING_COUNT; id++)
        if (key == SETTING_NAMES[id])
            return id;
    return -1;
}

// Why line n (1 for the first) of the text is not a good one, or "" when it
// is: then its key and value are set.
static std::string line_problem(const std::string &line, size_t n, std::string &key, std::string &value)
{
    std::string where = "line " + std::to_string(n);
    if (line.size() > SETTINGS_MAX_LINE)
        return where + " is longer than " + std::to_string(SETTINGS_MAX_LINE) + " characters";
    size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0)
        return where + " is not key=value";
    key = line.substr(0, eq);
    value = line.substr(eq + 1);
    return "";
}

// Reads the key=value lines after the version line into s; "" or the problem.
static std::string read_values(const std::vector<std::string> &lines, settings &s)
{
    for (size_t n = 1; n < lines.size(); n++) {
        std::string key;
        std::string value;
        std::string problem = line_problem(lines[n], n + 1, key, value);
        if (!problem.empty())
            return problem;
        std::string where = "line " + std::to_string(n + 1);
        int id = setting_id_of(key);
        if (id < 0)
            return where + " has an unknown key";
        if (value != "0" && value != "1")
            return where + " has a value other than 0 or 1";
        if (s.value[id] != SETTING_UNSET)
            return where + " repeats a key";
        s.value[id] = value == "1" ? SETTING_ON : SETTING_OFF;
    }
    return "";
}

// Why the text is not settings this game can read, or "".
static std::string text_problem(const std::string &text, settings &s)
{
    if (text.empty())
        return "it is empty";
    if (text.size() > SETTINGS_MAX_BYTES)
        return "it is longer than " + std::to_string(SETTINGS_MAX_BYTES) + " bytes";
    if (!is_text(text))
        return "it is not text";
    std::vector<std::string> lines = lines_of(text);
    std::string key;
    std::string value;
    std::string problem = line_problem(lines[0], 1, key, value);
    if (!problem.empty() || key != VERSION_KEY)
        return "it does not begin with a version line";
    if (value != std::to_string(SETTINGS_VERSION))
        return "its version is not " + std::to_string(SETTINGS_VERSION);
    return read_values(lines, s);
}

bool parse_settings(const std::string &text, settings &s, std::string &reason)
{
    s = settings();
    reason = text_problem(text, s);
    if (!reason.empty())
        s = settings();
    return reason.empty();
}

std::string format_settings(const settings &s)
{
    std::string text = std::string(VERSION_KEY) + "=" + std::to_string(SETTINGS_VERSION) + "\n";
    for (int id = 0; id < SETTING_COUNT; id++)
        if (s.value[id] != SETTING_UNSET)
            text += std::string(SETTING_NAMES[id]) + "=" + (s.value[id] == SETTING_ON ? "1" : "0") + "\n";
    return text;
}

settings overlay(settings s, const settings &over)
{
    for (int id = 0; id < SETTING_COUNT; id++)
        if (over.value[id] != SETTING_UNSET)
            s.value[id] = over.value[id];
    return s;
}
