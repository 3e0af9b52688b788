// A configuration folder of a test's own, so the game's settings never touch
// the machine's: XDG_CONFIG_HOME names it while the test runs.
#ifndef TEMPCONFIG_H
#define TEMPCONFIG_H

#include <filesystem>
#include <memory>
#include <string>

// Sets (value) or unsets (nullptr) an environment variable, and puts it back.
class env_var {
public:
    env_var(const char *name, const char *value);
    ~env_var();

private:
    const char *name_;
    bool had_;
    std::string old_;
};

// A fresh folder under /tmp as XDG_CONFIG_HOME (made on the first write), and
// where the game keeps its settings in it; removed with everything in it.
class temp_config {
public:
    temp_config();
    ~temp_config();
    std::filesystem::path dir;   // the test's folder
    std::filesystem::path home;  // XDG_CONFIG_HOME, inside it
    std::filesystem::path file;  // the settings file
    // The file's bytes ("" without one).
    std::string contents() const;

private:
    std::unique_ptr<env_var> xdg_;
};

#endif
