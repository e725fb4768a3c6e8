/*
 * Moves parsing and disk writes off the calling thread. Jobs queue under one mutex and a single
 * worker, started by the first save, takes them in order, so a later download is written after an
 * earlier one. Each outcome returns through the main-thread queue.
 */
#include "game/meta/RemoteDataSaver.h"

#include <utility>

#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"

RemoteDataSaver::RemoteDataSaver(zen::MainThreadQueue& queue) : queue_(queue) {}

RemoteDataSaver::~RemoteDataSaver()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        // Joined with the mutex released, because the worker needs it to wake and see stopping_. A
        // job already running finishes first; waiting ones are dropped without a callback.
        worker_.join();
    }
}

void RemoteDataSaver::save(std::string body, std::string path, Callback done)
{
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(body), std::move(path), std::move(done)});
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { run(); });
        }
    }
    wake_.notify_one();
}

RemoteDataSaver::Outcome RemoteDataSaver::checkAndSave(const std::string& body, const std::string& path)
{
    Outcome outcome;
    if (body.empty()) {
        outcome.failure = "the body is empty";
        return outcome;
    }
    // Parsed before anything is written, so a bad body never replaces the last good file.
    zen::Value root = zen::plist::parse(body, "downloaded remote data");
    if (root.type() != zen::Value::Type::Map) {
        outcome.failure = "the body is not a property-list dictionary";
        return outcome;
    }
    outcome.accepted = true;
    outcome.data = std::move(root.asValueMap());
    outcome.saved = zen::FileUtils::writeBytesAtomically(path, body);
    if (!outcome.saved) {
        outcome.failure = "could not write " + path;
    }
    return outcome;
}

void RemoteDataSaver::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) {
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Released during the parse and write, so save never waits for the disk.
        lock.unlock();
        Outcome outcome = checkAndSave(job.body, job.path);
        // The callback goes to the main thread whole: it may own objects that only that thread may release.
        queue_.post([done = std::move(job.done), outcome = std::move(outcome)]() mutable { done(outcome); });
        lock.lock();
    }
}
