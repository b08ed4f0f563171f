// Stand-ins for the Jet reader program that fail the way a damaged file could make the real one fail.
#include <csignal>
#include <cstdlib>

#include <unistd.h>

int main() {
#if defined(FAKE_READER_HANGS)
    for (;;)
        pause();
#else
    std::abort();
#endif
}
