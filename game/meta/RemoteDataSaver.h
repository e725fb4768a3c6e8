// Checks a downloaded remote-data file and makes it the saved copy, on a worker thread of its own, so that
// parsing and the durable write never hold up a frame. Outcomes come back through the main-thread queue.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "engine/base/Value.h"

class RemoteDataSaver {
public:
    struct Outcome {
        // The body is a property-list dictionary.
        bool accepted = false;
        // ...and its bytes replaced the saved copy.
        bool saved = false;
        zen::ValueMap data;
        // Why it was not accepted or not saved.
        std::string failure;
    };
    using Callback = std::function<void(Outcome&)>;

    explicit RemoteDataSaver(zen::MainThreadQueue& queue);
    // Finishes the job in progress; waiting jobs are dropped and their callbacks never run.
    ~RemoteDataSaver();
    RemoteDataSaver(const RemoteDataSaver&) = delete;
    RemoteDataSaver& operator=(const RemoteDataSaver&) = delete;

    // Main thread. Jobs run in the order given; done runs on the main thread.
    void save(std::string body, std::string path, Callback done);

    // What a job does: only a dictionary is written, atomically, so a bad body never touches the saved copy.
    static Outcome checkAndSave(const std::string& body, const std::string& path);

private:
    struct Job {
        std::string body;
        std::string path;
        Callback done;
    };
    void run();

    zen::MainThreadQueue& queue_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};
