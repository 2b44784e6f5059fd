// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Desktop.h"

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace platform {
namespace {

std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

bool exists(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

// The X server answers a connection. libxcb is the library Qt's own X platform connects with; it is
// opened here only for this question, so the program does not link it.
bool xDisplayAnswers()
{
    if (env("DISPLAY").empty()) return false;
    void* xcb = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!xcb) return true; // cannot ask: let Qt try
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(::dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(::dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(::dlsym(xcb, "xcb_disconnect"));
    bool answers = true;
    if (connect && hasError && disconnect) {
        void* connection = connect(nullptr, nullptr);
        answers = connection && hasError(connection) == 0;
        if (connection) disconnect(connection);
    }
    ::dlclose(xcb);
    return answers;
}

bool waylandSocketExists()
{
    std::string socket = env("WAYLAND_DISPLAY");
    if (socket.empty()) socket = "wayland-0";
    if (socket.front() == '/') return exists(socket);
    const std::string runtime = env("XDG_RUNTIME_DIR");
    return !runtime.empty() && exists(runtime + '/' + socket);
}

std::vector<std::string> requestedPlatforms(int argc, char** argv)
{
    std::string wanted = env("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i)
        if (!std::strcmp(argv[i], "-platform") || !std::strcmp(argv[i], "--platform")) wanted = argv[i + 1];
    std::vector<std::string> names;
    std::string::size_type from = 0;
    while (from <= wanted.size() && !wanted.empty()) {
        const auto end = wanted.find(';', from);
        std::string name = wanted.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (const auto colon = name.find(':'); colon != std::string::npos) name.resize(colon); // plugin options
        if (!name.empty()) names.push_back(name);
        if (end == std::string::npos) break;
        from = end + 1;
    }
    if (names.empty()) {
        // Qt's choice without a setting: Wayland in a Wayland session, X otherwise.
        if (env("XDG_SESSION_TYPE") == "wayland" && !env("WAYLAND_DISPLAY").empty()) names.push_back("wayland");
        names.push_back("xcb");
    }
    return names;
}

bool hasRuntimeLink(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() > 8 && name.compare(name.size() - 8, 8, "-runtime") == 0) found = true;
    }
    ::closedir(dir);
    return found;
}

} // namespace

bool graphicalScreenReachable(int argc, char** argv)
{
    for (const std::string& name : requestedPlatforms(argc, argv)) {
        if (name == "xcb") {
            if (xDisplayAnswers()) return true;
        } else if (name.rfind("wayland", 0) == 0) {
            if (waylandSocketExists()) return true;
        } else {
            return true; // offscreen, vnc, eglfs …: they bring their own screen
        }
    }
    return false;
}

void startNoSessionDaemons()
{
    const std::string runtime = env("XDG_RUNTIME_DIR");
    // D-Bus finds the session bus in the environment or in the user's runtime folder; without either
    // it would launch a bus of its own that stays running. An address of no bus makes it give up.
    if (env("DBUS_SESSION_BUS_ADDRESS").empty() && !(exists(runtime + "/bus")))
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    // The sound client looks for the user's sound server in the runtime folder, creating that folder
    // (under /tmp, linked from ~/.config/pulse, when there is no runtime folder) and starting a server
    // when none runs. Where no user server runs, only the system-wide one is asked; the sound falls
    // back to ALSA if there is none.
    if (!env("PULSE_SERVER").empty() || !env("PULSE_RUNTIME_PATH").empty()) return;
    const bool userServer =
        runtime.empty() ? hasRuntimeLink(env("HOME") + "/.config/pulse") : exists(runtime + "/pulse/native");
    if (!userServer) ::setenv("PULSE_SERVER", "unix:/run/pulse/native", 1);
}

} // namespace platform
