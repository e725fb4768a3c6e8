// The desktop's remote-configuration bucket on 127.0.0.1: GET /SECRET/ZRRemoteData.plist answers with the file the
// designer keeps (read again for every request, so an edit shows in the next fetch without a rebuild), 404 while
// the file is missing or unreadable. Thread-safe.
#pragma once

#include <optional>
#include <string>

#include "app/host/LocalHttpServer.h"

class RemoteDataService {
public:
    explicit RemoteDataService(std::string filePath);

    bool start();
    void stop();
    // The bucket address the game's remoteDataBaseUrl setting names.
    std::string baseUrl() const { return server_.baseUrl(); }
    bool running() const { return server_.running(); }
    const std::string& filePath() const { return filePath_; }
    // The file's bytes as served; none when it is missing, unreadable or larger than the game would read.
    std::optional<std::string> contents() const;

private:
    LocalHttpServer server_;
    std::string filePath_;
};
