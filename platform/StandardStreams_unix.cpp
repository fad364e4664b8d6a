#include "platform/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace {

// A standard descriptor that was closed (`>&-`) would be handed to the
// next file opened, and the output written into that file. It is held by
// /dev/null opened for reading, so that a write to it fails, as a write to
// a closed descriptor does.
void HoldClosedStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1)
            continue;
        const int held = open("/dev/null", O_RDONLY | O_NOCTTY);
        if (held >= 0 && held != fd) {
            dup2(held, fd);
            close(held);
        }
    }
}

}

void PrepareStandardStreams()
{
    // A write beyond the file-size limit (`ulimit -f`) then fails with EFBIG
    // and is reported as lost output, instead of the signal ending the
    // process without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    HoldClosedStandardDescriptors();
}
