#include "tests/engine/io/http/ServerThread.h"

#include <gtest/gtest.h>

namespace zen::testing {
namespace {

// A test that needs no request stops its server at once; on a busy machine that comes before the accept loop
// has started, and a stop the server missed would hang the test until ctest kills it.
TEST(ServerThread, AServerStoppedAsSoonAsItStartsEndsItsThread)
{
    for (int i = 0; i < 50; ++i) {
        httplib::Server server;
        ASSERT_GT(server.bind_to_any_port("127.0.0.1"), 0);
        ServerThread running(server);
    }
}

} // namespace
} // namespace zen::testing
