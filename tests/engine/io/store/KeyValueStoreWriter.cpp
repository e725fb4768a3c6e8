// Writes increasing values into a store and acknowledges each one on stdout once set has returned,
// until it is killed. Usage: kv_store_writer STORE_PATH
#include <cstdio>
#include <string>

#include <unistd.h>

#include "engine/io/KeyValueStore.h"
#include "tests/engine/io/store/KillTestValues.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv_store_writer STORE_PATH\n");
        return 2;
    }
    zen::KeyValueStore store(argv[1]);
    if (!store.isPersistent()) {
        return 1;
    }
    long counter = zen::killtest::counterOf(store.get(zen::killtest::kCounterKey));
    for (;;) {
        ++counter;
        // The payload first: once the counter says n, the payload of n must be there too.
        if (!store.set(zen::killtest::kPayloadKey, zen::killtest::payloadFor(counter)) ||
            !store.set(zen::killtest::kCounterKey, std::to_string(counter))) {
            return 1;
        }
        const std::string ack = std::to_string(counter) + "\n";
        if (write(STDOUT_FILENO, ack.data(), ack.size()) != static_cast<ssize_t>(ack.size())) {
            return 1;
        }
    }
}
