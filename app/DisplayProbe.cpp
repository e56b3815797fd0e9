// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DisplayProbe.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using DisplayProbe::Answer;

// abstract: the address is in Linux's abstract namespace (a leading NUL),
// where X servers listen as well as in /tmp/.X11-unix.
Answer connectTo(const std::string &path, bool abstract)
{
    // Zeroed, so the leading NUL of an abstract name and the closing NUL of a file path are
    // already in place.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    // An abstract name sits one byte further in, and >= leaves a file path room for its closing
    // NUL. A longer path is refused, not cut short, since a cut path would name another socket.
    if (path.size() + offset >= sizeof address.sun_path)
        return Answer::Unknown;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    // The kernel takes every byte within this length as part of an abstract name, so padding must
    // not be counted. For "/tmp/.X11-unix/X0", 17 characters, both forms count 18 bytes of
    // sun_path: one leading NUL or one closing NUL.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset
                                               + path.size() + (abstract ? 0 : 1));

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Answer::Unknown;
    int result;
    do
        result = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), length);
    while (result != 0 && errno == EINTR);
    // Saved before close(), which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (result == 0)
        return Answer::Listening;
    // ECONNREFUSED also covers a socket file left behind with no listener.
    return error == ENOENT || error == ECONNREFUSED ? Answer::Absent : Answer::Unknown;
}

} // namespace

DisplayProbe::Answer DisplayProbe::xServer(const char *display)
{
    // [host]:number[.screen]; no host, or "unix", is this machine's socket.
    const std::string name(display);
    const std::size_t colon = name.rfind(':');
    if (colon == std::string::npos)
        return Answer::Unknown;
    const std::string host = name.substr(0, colon);
    if (!host.empty() && host != "unix")
        return Answer::Unknown;
    std::string number = name.substr(colon + 1);
    // Drops the screen: "0.1" gives "0", and without a dot the whole text stays.
    number = number.substr(0, number.find('.'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
        return Answer::Unknown;

    const std::string path = "/tmp/.X11-unix/X" + number;
    const Answer abstract = connectTo(path, true);
    if (abstract == Answer::Listening)
        return abstract;
    const Answer file = connectTo(path, false);
    // Absent needs both probes to say so; if the abstract one was Unknown, a missing file proves
    // nothing.
    return file == Answer::Absent && abstract == Answer::Unknown ? Answer::Unknown : file;
}

DisplayProbe::Answer DisplayProbe::waylandCompositor(const char *waylandDisplay,
                                                     const char *runtimeDir)
{
    const std::string name(waylandDisplay);
    if (name.empty())
        return Answer::Absent;
    if (name.front() == '/')
        return connectTo(name, false);
    // Without XDG_RUNTIME_DIR the Wayland library finds no socket at all.
    if (runtimeDir == nullptr || *runtimeDir == '\0')
        return Answer::Absent;
    return connectTo(std::string(runtimeDir) + '/' + name, false);
}
