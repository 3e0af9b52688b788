/*
 * Points XDG_CONFIG_HOME at a fresh temporary folder while an object lives, then restores the
 * variable and deletes the folder.
 */
#include "tempconfig.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

env_var::env_var(const char *name, const char *value) : name_(name)
{
    const char *old = std::getenv(name);
    // Unset and empty differ, and the text is copied because setenv may invalidate the pointer.
    had_ = old != nullptr;
    old_ = had_ ? old : "";
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

env_var::~env_var()
{
    if (had_)
        setenv(name_, old_.c_str(), 1);
    else
        unsetenv(name_);
}

temp_config::temp_config()
{
    // A writable array, since mkdtemp replaces the X's in place.
    char name[] = "/tmp/catchline-settings-XXXXXX";
    if (!mkdtemp(name))
        throw std::runtime_error("no temporary folder");
    dir = name;
    home = dir / "config";
    file = home / "catchline" / "settings";
    xdg_ = std::make_unique<env_var>("XDG_CONFIG_HOME", home.c_str());
}

temp_config::~temp_config()
{
    xdg_.reset();
    // With an error code, a failed removal doesn't throw from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

std::string temp_config::contents() const
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
