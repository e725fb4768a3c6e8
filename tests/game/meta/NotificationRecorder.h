// Records every post of the named notifications, in order, with its boxed payload.
#pragma once

#include <string>
#include <vector>

#include "engine/base/BoxedValue.h"
#include "engine/base/NotificationCenter.h"

// Keeps the unpacked value and not the posted object, so a test can read it after the post is
// over.
struct RecordedNotification {
    std::string name;
    zen::Value payload;
};

// Listens from construction to destruction, registered under its own address. That is why it
// cannot be copied: the callbacks would go on filling the original.
class NotificationRecorder {
public:
    explicit NotificationRecorder(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            // The name is captured by copy, as the list passed in may be a temporary that is gone
            // when the first post arrives.
            zen::NotificationCenter::shared().addObserver(this, name, [this, name](zen::RefCounted* object) {
                posts.push_back({name, zen::BoxedValue::valueOf(object)});
            });
        }
    }
    ~NotificationRecorder() { zen::NotificationCenter::shared().removeAllObservers(this); }
    NotificationRecorder(const NotificationRecorder&) = delete;
    NotificationRecorder& operator=(const NotificationRecorder&) = delete;

    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const RecordedNotification& post : posts) {
            out.push_back(post.name);
        }
        return out;
    }

    std::vector<RecordedNotification> posts;
};
