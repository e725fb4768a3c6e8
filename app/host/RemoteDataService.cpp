/*
 * Serves one file over HTTP through a route registered in the constructor, hence before the server
 * can start. The route and start() both go through contents(), which reads the disk on each call
 * and keeps nothing, so request threads share only the unchanging path.
 */
#include "app/host/RemoteDataService.h"

#include <filesystem>
#include <fstream>

#include "app/host/ServiceSecret.h"
#include "engine/base/Log.h"
#include "engine/io/PropertyList.h"
#include "game/meta/RemoteData.h"

RemoteDataService::RemoteDataService(std::string filePath) : filePath_(std::move(filePath))
{
    // Uses the same prefix as baseUrl(), so the base address followed by the file name reaches
    // this route.
    server_.routes().Get(ServiceSecret::pathPrefix() + RemoteData::kFileName,
                         [this](const httplib::Request&, httplib::Response& response) {
                             const std::optional<std::string> bytes = contents();
                             if (!bytes) {
                                 response.status = 404;
                                 response.set_content("no remote configuration", "text/plain");
                                 return;
                             }
                             // Never cached: the designer's next edit is the next answer.
                             response.set_header("Cache-Control", "no-store");
                             response.set_content(*bytes, "application/x-plist");
                         });
}

bool RemoteDataService::start()
{
    // Only a warning, since a file that appears later is picked up by the next request; the result
    // depends on the server alone.
    if (!contents()) {
        zen::log::warning("RemoteDataService: \"%s\" cannot be read; the game gets 404 until it can",
                          filePath_.c_str());
    }
    return server_.start("remote-data service");
}

void RemoteDataService::stop()
{
    server_.stop();
}

std::optional<std::string> RemoteDataService::contents() const
{
    std::error_code error;
    // With an error_code this reports failure as false instead of throwing; a folder is refused
    // too.
    if (!std::filesystem::is_regular_file(filePath_, error)) {
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(filePath_, error);
    // Checked before the buffer is allocated; a file of exactly kMaxBytes still passes.
    if (error || size > zen::plist::kMaxBytes) {
        zen::log::warning("RemoteDataService: \"%s\" is larger than %zu bytes or unreadable; not served",
                          filePath_.c_str(), zen::plist::kMaxBytes);
        return std::nullopt;
    }
    std::ifstream file(filePath_, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // Fails when the file did not open or has shrunk since it was measured, so a zero-padded tail
    // is never served. An empty file succeeds with no bytes.
    if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        return std::nullopt;
    }
    return bytes;
}
